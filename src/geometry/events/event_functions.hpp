// Signed functions of the bodies' positions whose zeros are the events of a
// mission: a point crossing the limb of a sphere (occultations, transits,
// eclipses), a disc edge crossing the field window's edge, a disc growing to
// a camera frame's width, a position crossing an equator plane, and the
// sub-observer point crossing the terminator.
//
// Positions are km in one inertial frame (B1950 mean equator and equinox),
// all relative to the same origin (the events search uses the central body's
// centre); camera coordinates are km in the camera frame (x right, y down,
// z along the boresight away from the observer). Each function is continuous
// in its inputs wherever it is defined, so a root finder can refine its sign
// changes. Results never share storage with inputs.
#pragma once

#include "base/vectors.hpp"

namespace skelmar::events {

// Angle (rad, 0..pi) between the directions from `observer` to `a` and to
// `b`, by atan2 of the cross and dot products (accurate near 0 and pi).
// 0 when either direction is zero.
double separation_rad(const Vec3d& observer, const Vec3d& a, const Vec3d& b);

// How far the point `target` appears outside the disc of the sphere of
// radius sphere_radius_km at sphere_centre, as seen from `observer`: the
// angle between target and sphere centre less the sphere's angular radius
// asin(R / d) (rad). Negative while the target's direction passes through
// the sphere, positive outside; 0 on the limb. Which of the two is in front
// is not part of it: compare the ranges (an occultation has the target
// beyond the sphere's centre, a transit before it). An observer inside the
// sphere sees it fill the sky: the angular radius is taken as pi / 2.
double limb_margin_rad(const Vec3d& observer, const Vec3d& sphere_centre, double sphere_radius_km,
                       const Vec3d& target);

// Height (km) of `position` above the plane through the origin with unit
// normal `pole_unit` (positive on the pole's side). Ring-plane crossings of
// a spacecraft are its zeros, with positions relative to the ringed body.
double height_above_plane_km(const Vec3d& position, const Vec3d& pole_unit);

// Sine of the Sun's elevation at the sub-observer point of a sphere centred
// at the origin: the cosine of the angle at the centre between the observer
// and the Sun (positions relative to the sphere's centre). Positive when the
// point is in daylight, negative at night, 0 on the terminator (of a sphere;
// the flattening is left out). 0 when either position is the origin.
double sub_point_sun_sine(const Vec3d& observer, const Vec3d& sun);

// How much a disc of radius_km at range_km overfills a camera frame of full
// width frame_width_rad in the picture: the picture draws the disc with
// radius 350 R / (range tan(fov / 2)) field units and the frame square with
// half-side 350 w / fov (a frame is a fixed share of the field), so the
// disc reaches the frame's sides when
// R / range = tan(fov / 2) w / fov. Returns R / range - tan(fov / 2) w / fov
// (dimensionless): positive while the disc is wider than the frame.
double frame_fill_margin(double radius_km, double range_km, double frame_width_rad, double field_of_view_rad);

// How far a body's disc lies outside the field window (field units): with
// s = 350 / (range half_fov_tan) field units per km and (x, y, z) the body
// centre in camera coordinates, max(|s x|, |s y|) - s R - 350, the rule by
// which the picture draws a body (its disc reaches into the 700-unit square
// window). A centre nearer in depth than one radius (z < R: beside or
// behind the observer) is not drawn either; that side is measured as
// s (R - z), so the function stays continuous and positive there.
// Negative while some of the disc is in the window.
double field_margin_units(const Vec3d& body_camera_km, double range_km, double radius_km, double half_fov_tan);

}  // namespace skelmar::events
