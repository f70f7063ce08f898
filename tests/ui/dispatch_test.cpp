// The dispatcher driven through the emulated keyboard: the settings each
// command changes, when a call returns for a new picture, and the texts on
// the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "base/program_stop.hpp"
#include "ephemeris/time_scales.hpp"
#include "ui/dispatch_rig.hpp"

namespace skelmar {
namespace {

using test::DispatchRig;

constexpr int ega_graphics_mode = 16;
constexpr int colour_text_mode = 3;
constexpr int bw_text_mode = 2;

// Converts degrees to radians in double and narrows to float once, so expected values round the
// same way as the float view fields they are compared with.
float deg(double d) { return static_cast<float>(d * pi / 180.0); }

// The first call copies the display's screen transform as the dispatcher's default and resets the
// user settings; the test plants other values first so that a reset is visible rather than
// assumed.
TEST(DispatchFirstCall, TakesTheStartUpTransformAndResetsTheUserSettings) {
    DispatchRig rig;
    rig.state.view.resolution_step = 3.5f;
    rig.state.user.sensitivity_level = 4;
    rig.state.user.pointing_fixed = 1;
    rig.dispatch("j");
    EXPECT_EQ(rig.dispatcher.default_screen_transform, (ScreenTransform{0.6256109f, -1, 0.4563233f, -101}));
    EXPECT_EQ(rig.state.view.resolution_step, 1.2f);
    EXPECT_EQ(rig.state.user.sensitivity_level, 2);
    EXPECT_EQ(rig.state.user.pointing_fixed, 0);
    EXPECT_EQ(rig.dispatcher.sensitivity_factor, 1.0f);
    // Later calls keep what the user chose.
    rig.state.view.resolution_step = 0.2f;
    // A second call must not reset again: the 0.2 set between the calls survives, so the reset
    // belongs only to the first call.
    rig.dispatch("j");
    EXPECT_EQ(rig.state.view.resolution_step, 0.2f);
}

// Each step key adds its amount to time_step and copies the sum into time_increment, for example
// "p" turns 50 into 150 for both. No text screen is used, so graphics_lost stays 0 and the mode
// stays 16.
TEST(DispatchTime, StepKeysChangeTheStepAndRunTime) {
    struct Case {
        const char* key;
        float step;
    };
    const Case cases[] = {{"i", 1}, {"o", 10}, {"p", 100}, {"[", 1000},
                          {"k", -1}, {"l", -10}, {";", -100}, {"'", -1000}};
    for (const Case& c : cases) {
        // A fresh rig per case keeps each step starting from 50 instead of piling up.
        DispatchRig rig;
        rig.state.user.time_step = 50;
        rig.dispatch(c.key);
        EXPECT_EQ(rig.state.user.time_step, 50 + c.step) << c.key;
        EXPECT_EQ(rig.state.view.time_increment, 50 + c.step) << c.key;
        EXPECT_EQ(rig.dispatcher.graphics_lost, 0);
        EXPECT_EQ(rig.video_mode(), ega_graphics_mode);  // no text screen
    }
}

// The 99 planted in time_increment shows that the dispatcher overwrites it rather than adding to
// it.
TEST(DispatchTime, ReverseTwiceDrawsNothingAndRunUsesTheStep) {
    DispatchRig rig;
    rig.state.user.time_step = 60;
    rig.state.view.time_increment = 99;  // left from an earlier pass
    // After two m keys the call has not returned, the step is back at 60 and the increment is 0;
    // the step and increment are checked only after the call has been ended by running out of
    // keys.
    EXPECT_TRUE(rig.waits_after("mm"));  // still waiting after m m
    EXPECT_EQ(rig.state.user.time_step, 60);
    EXPECT_EQ(rig.state.view.time_increment, 0);
    // One m flips the step to -60, and the increment follows it.
    rig.dispatch("mj");
    EXPECT_EQ(rig.state.user.time_step, -60);
    EXPECT_EQ(rig.state.view.time_increment, -60);
    // u zeroes the increment.
    rig.dispatch("uj");
    EXPECT_EQ(rig.state.view.time_increment, 0);
}

// The step keys add without any limit, while a typed step is clamped to plus or minus 864000
// seconds (ten days).
TEST(DispatchTime, TypedStepIsLimitedToTenDaysButStepKeysAreNot) {
    DispatchRig rig;
    rig.state.user.time_step = 863500;
    rig.dispatch("[");
    // 863500 + 1000 = 864500, past the ten-day limit, and it is kept.
    EXPECT_EQ(rig.state.user.time_step, 864500);  // the step keys have no limit

    // 900000 is clamped to 864000. The prompt shows the step as it was before the answer (864500).
    // A typed step does not start a run, and the prompt needs the colour text screen, so
    // graphics_lost becomes 1 and the mode becomes 3.
    rig.dispatch(",900000{Enter}");
    EXPECT_TRUE(rig.shows(" Current time step (seconds) =  864500."));
    EXPECT_TRUE(rig.shows(" Input a time step (seconds): for example, 3600 [864000 (10 days) limit]."));
    EXPECT_TRUE(rig.shows(" Return or 0 has no effect (use key u to zero time increment)"));
    EXPECT_EQ(rig.state.user.time_step, 864000);
    EXPECT_EQ(rig.state.view.time_increment, 0);  // no run
    EXPECT_EQ(rig.dispatcher.graphics_lost, 1);
    EXPECT_EQ(rig.video_mode(), colour_text_mode);

    // -1e7 is clamped from below to -864000. An empty line and 0 both leave the step as it is;
    // 3600 is taken as typed.
    rig.dispatch(",-1e7{Enter}");
    EXPECT_EQ(rig.state.user.time_step, -864000);
    rig.dispatch(",{Enter}");
    EXPECT_EQ(rig.state.user.time_step, -864000);  // an empty line keeps the step
    rig.dispatch(",0{Enter}");
    EXPECT_EQ(rig.state.user.time_step, -864000);
    rig.dispatch(",3600{Enter}");
    EXPECT_EQ(rig.state.user.time_step, 3600);
}

// The screen starts with a blank row, then the current step right-aligned in a field ending with a
// point, the prompt lines, and on row 4 the echo of the typed answer.
TEST(DispatchTime, PromptLinesFollowABlankLineAndTheAnswerHasItsOwnRow) {
    DispatchRig rig;
    rig.state.user.time_step = 3600;
    rig.dispatch(",120{Enter}");
    const std::vector<std::string> r = rig.rows();
    EXPECT_EQ(r[0], "");
    EXPECT_EQ(r[1], " Current time step (seconds) =    3600.");
    EXPECT_EQ(r[4], "120");
    EXPECT_EQ(rig.state.user.time_step, 120);

    // A half-second step shows rounded up, as the status screen shows it.
    DispatchRig half;
    half.state.user.time_step = 2.5f;
    // An empty answer leaves 2.5 in place, while the prompt shows it rounded up to 3.
    half.dispatch(",{Enter}");
    EXPECT_TRUE(half.shows(" Current time step (seconds) =       3."));
    EXPECT_EQ(half.state.user.time_step, 2.5f);
}

// A line that does not parse as a number shows the error text and then waits, so waits_after is
// true and the step stays at 30.
TEST(DispatchTime, BadNumberLineGivesTheErrorMessageAndWaitsForTheNextKey) {
    DispatchRig rig;
    rig.state.user.time_step = 30;
    EXPECT_TRUE(rig.waits_after(",12x4{Enter}"));
    EXPECT_TRUE(rig.shows(" Error or end condition, hit a key to continue"));
    EXPECT_EQ(rig.state.user.time_step, 30);
    // The key pressed to continue is carried out.
    rig.dispatch("o");
    EXPECT_EQ(rig.state.user.time_step, 40);
    EXPECT_EQ(rig.state.view.time_increment, 40);
}

// The prompt shows the current ephemeris time less 59.184 s as UT fields, here 89, 8,25, 3,56, 0.
// Typing 4,10 moves the time 14 minutes later, so current_time becomes ut + 840 + 59.184. The 1e-3
// tolerance absorbs the 0.0001 s fraction of ut, which the whole seconds typed do not carry.
TEST(DispatchTime, TypedDateIsUniversalTime) {
    DispatchRig rig;
    // 1989-08-25 03:56:00 UT is 1251172560.0001 s; ET - UTC is 59.184 s
    // after the breakpoint of 1989-07-01.
    const double ut = 1251172560.0001;
    rig.state.time.current_time = ut + 59.184;
    rig.dispatch(".89, 8,25, 4,10, 0{Enter}");
    EXPECT_TRUE(rig.shows(" Input time (UT) for program to plot as (blanks required, current time shown):"));
    EXPECT_TRUE(rig.shows(" 89, 8,25, 3,56, 0"));
    EXPECT_TRUE(rig.shows(" Carriage return does not affect time"));
    EXPECT_NEAR(rig.state.time.current_time, ut + 14 * 60 + 59.184, 1e-3);

    const double before = rig.state.time.current_time;
    // An empty line reads as year 0, and year 0 leaves the time alone.
    rig.dispatch(".{Enter}");  // year 0: unchanged
    EXPECT_EQ(rig.state.time.current_time, before);

    // A bad field fails the whole line: the error text is shown, the call waits, and the time is
    // unchanged.
    EXPECT_TRUE(rig.waits_after(".89,1x,25{Enter}"));
    EXPECT_TRUE(rig.shows(" Error or end condition, hit a key to continue"));
    EXPECT_EQ(rig.state.time.current_time, before);
}

// Starting from the first call's value of 1, each s flips erase_previous: 0 means trace on, 1
// means each picture erases the previous one.
TEST(DispatchTime, TraceTogglesAndEndsAfterTheTextScreen) {
    DispatchRig rig;
    rig.dispatch("s");
    EXPECT_EQ(rig.state.view.erase_previous, 0);  // trace on
    rig.dispatch("s");
    EXPECT_EQ(rig.state.view.erase_previous, 1);
    rig.dispatch("s");
    EXPECT_EQ(rig.state.view.erase_previous, 0);
    // A call that used the text screen ends any trace.
    rig.dispatch("%j");
    EXPECT_EQ(rig.dispatcher.graphics_lost, 1);
    EXPECT_EQ(rig.state.view.erase_previous, 1);
}

// The unbound % shows a message and waits. The i typed next runs as a command from a zero step (0
// + 1 = 1), and the text screen already used leaves graphics_lost at 1.
TEST(DispatchKeys, NoFunctionMessageThenTheKeyPressedRuns) {
    DispatchRig rig;
    rig.dispatch("%i");
    EXPECT_TRUE(rig.shows(" Key has no function -- hit a key to continue"));
    EXPECT_EQ(rig.state.user.time_step, 1);
    EXPECT_EQ(rig.state.view.time_increment, 1);
    EXPECT_EQ(rig.dispatcher.graphics_lost, 1);
    // The next call starts with graphics_lost cleared.
    rig.dispatch("j");
    EXPECT_EQ(rig.dispatcher.graphics_lost, 0);
}

// t steps target_slot through 1 .. satellite_count and then to satellite_count + 1, the central
// body. With 2 satellites slot 3 wraps to 1, and 1 then goes to 2 and then to 3.
TEST(DispatchPointing, TargetCyclesAndDigitsSelectSatellites) {
    DispatchRig rig;
    rig.state.constants.satellite_count = 2;
    rig.state.view.target_slot = 3;  // the central body
    rig.dispatch("t");
    EXPECT_EQ(rig.state.view.target_slot, 1);
    rig.dispatch("t");
    EXPECT_EQ(rig.state.view.target_slot, 2);
    rig.dispatch("t");
    EXPECT_EQ(rig.state.view.target_slot, 3);

    // With no satellites t leaves slot 1 in place.
    rig.state.constants.satellite_count = 0;
    rig.state.view.target_slot = 1;
    rig.dispatch("t");
    EXPECT_EQ(rig.state.view.target_slot, 1);  // no satellites: the central body stays

    rig.state.constants.satellite_count = 12;
    struct Case {
        const char* keys;
        int32_t slot;
    };
    // After =, digits 1 to 9 select that satellite and 0 selects 10. A key that is not a digit,
    // the letter a or F2 with no character, selects satellite_count + 1 = 13.
    for (const Case& c : {Case{"=1", 1}, Case{"=9", 9}, Case{"=0", 10}, Case{"=2", 2}, Case{"=a", 13},
                          Case{"={F2}", 13}}) {
        rig.dispatch(c.keys);
        EXPECT_EQ(rig.state.view.target_slot, c.slot) << c.keys;
    }
    rig.state.constants.satellite_count = 3;
    // With only 3 satellites a digit past the count, 5, falls to the central body, slot 4.
    // keys_left being false shows that the digit was consumed by = and not kept as a next command.
    rig.dispatch("=5");
    EXPECT_EQ(rig.state.view.target_slot, 4);
    EXPECT_FALSE(rig.keys_left());
}

// Degrees typed after / become radians in requested_ra and requested_dec.
TEST(DispatchPointing, TypedRightAscensionAndDeclination) {
    DispatchRig rig;
    rig.dispatch("/30.5,-12{Enter}");
    EXPECT_TRUE(rig.shows(" Input R.A. and Dec. (deg) as: +x.x,-x.x/ [You must"));
    EXPECT_TRUE(rig.shows(" type a / to return and keep the same pointing!]"));
    EXPECT_DOUBLE_EQ(rig.state.view.requested_ra, 30.5 * pi / 180.0);
    EXPECT_DOUBLE_EQ(rig.state.view.requested_dec, -12.0 * pi / 180.0);

    rig.state.view.requested_ra = rig.state.view.requested_dec = 0;
    // Reading goes on over lines until both numbers are found: an empty line, "250 " and then
    // "-45.25" give RA 250 and Dec -45.25.
    rig.dispatch("/{Enter}250 {Enter}-45.25{Enter}");  // the answer runs over lines
    EXPECT_DOUBLE_EQ(rig.state.view.requested_ra, 250.0 * pi / 180.0);
    EXPECT_DOUBLE_EQ(rig.state.view.requested_dec, -45.25 * pi / 180.0);

    rig.state.view.requested_ra = rig.state.view.requested_dec = 0;
    // A / as the first answer returns with neither value set, so nothing is requested.
    rig.dispatch("//{Enter}");
    EXPECT_EQ(rig.state.view.requested_ra, 0.0);  // no request
    EXPECT_EQ(rig.state.view.requested_dec, 0.0);

    // An empty first field with a closing / sets only the declination and leaves the RA request at
    // 0.
    rig.dispatch("/,-20/{Enter}");  // only the declination typed
    EXPECT_EQ(rig.state.view.requested_ra, 0.0);
    EXPECT_DOUBLE_EQ(rig.state.view.requested_dec, -20.0 * pi / 180.0);
    rig.state.view.requested_dec = 0;

    // When the declination fails to parse, the RA read before it is not applied either; only a
    // full answer makes a request.
    EXPECT_TRUE(rig.waits_after("/40,x{Enter}"));
    EXPECT_TRUE(rig.shows(" Error or end condition, hit a key to continue"));
    EXPECT_EQ(rig.state.view.requested_ra, 0.0);  // half an answer requests nothing
    EXPECT_EQ(rig.state.view.requested_dec, 0.0);
}

// The offset step is delta = 0.03 × field of view × sensitivity factor, here 0.03 × 0.1 × 1 =
// 0.003 rad. Keys d and f use the first row of screen_rotation (m11 = c, m12 = s), and r and e use
// the second row (m21 = -s, m22 = c), with f and e the negatives. The colatitude moves by m·delta,
// while the RA moves by m·delta divided by sin(point_polar) = 0.5.
TEST(DispatchPointing, OffsetsFollowTheFieldRotationAndTheSensitivity) {
    DispatchRig rig;
    rig.state.view.field_of_view = 0.1f;
    rig.state.scene.point_polar = pi / 6;  // sin = 0.5
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    rig.state.scene.screen_rotation = {c, s, -s, c};
    const double delta = 0.03 * 0.1;  // rad, at sensitivity 1
    rig.dispatch("d");
    EXPECT_NEAR(rig.state.view.offset_colat, c * delta, 1e-9);
    EXPECT_NEAR(rig.state.view.offset_ra, s * delta / 0.5, 1e-9);
    // f undoes d exactly, so both offsets return to 0.
    rig.dispatch("f");
    EXPECT_NEAR(rig.state.view.offset_colat, 0.0, 1e-9);
    EXPECT_NEAR(rig.state.view.offset_ra, 0.0, 1e-9);
    rig.dispatch("r");
    EXPECT_NEAR(rig.state.view.offset_colat, -s * delta, 1e-9);
    EXPECT_NEAR(rig.state.view.offset_ra, c * delta / 0.5, 1e-9);
    // Each movement key ends the call, so the second e is still queued.
    rig.dispatch("ee");  // the first e ends the call
    EXPECT_TRUE(rig.keys_left());
    EXPECT_NEAR(rig.state.view.offset_colat, 0.0, 1e-9);
    // An empty script calls the dispatcher again, and the queued e is used: from 0 it gives
    // +s·delta in colatitude and -c·delta/0.5 in RA.
    rig.dispatch("");  // the second e
    EXPECT_NEAR(rig.state.view.offset_colat, s * delta, 1e-9);
    EXPECT_NEAR(rig.state.view.offset_ra, -c * delta / 0.5, 1e-9);
    // h zeroes both offsets exactly.
    rig.dispatch("h");
    EXPECT_EQ(rig.state.view.offset_ra, 0.0);
    EXPECT_EQ(rig.state.view.offset_colat, 0.0);

    // Straight along either pole of the frame the azimuth step is left
    // alone; the polar angle still moves by m11 delta.
    for (double pole : {0.0, std::acos(-1.0)}) {
        // h is used first so each pole case starts from zero offsets.
        rig.dispatch("h");
        // Exactly at the pole (polar angle 0, or acos(-1) in double), dividing by sin would blow
        // up. The RA offset must stay exactly 0 while the colatitude still takes c·delta.
        rig.state.scene.point_polar = pole;
        rig.dispatch("d");
        EXPECT_EQ(rig.state.view.offset_ra, 0.0) << pole;
        EXPECT_NEAR(rig.state.view.offset_colat, c * delta, 1e-9) << pole;
    }
}

// The first + shows the current status and the hint, and each further + toggles the status. Here
// unfixed turns to fixed, and j leaves the loop. Fixing copies the shown RA and Dec into the
// request.
TEST(DispatchPointing, FixingThePointingHoldsTheSkyPositionAndFreeingClearsOffsets) {
    DispatchRig rig;
    rig.state.scene.shown_ra = 1.25;
    rig.state.scene.shown_dec = -0.5;
    rig.dispatch("++j");
    EXPECT_TRUE(rig.shows("Pointing is unfixed."));
    EXPECT_TRUE(rig.shows("Pointing is fixed."));
    EXPECT_TRUE(rig.shows(" To change status hit + again; to keep current status, hit a key"));
    EXPECT_EQ(rig.state.user.pointing_fixed, 1);
    EXPECT_EQ(rig.state.view.requested_ra, 1.25);
    EXPECT_EQ(rig.state.view.requested_dec, -0.5);

    // Every new picture requests the fixed position again (the main cycle
    // zeroes the request after use).
    rig.state.view.requested_ra = rig.state.view.requested_dec = 0;
    rig.state.scene.shown_ra = 2.0;
    rig.dispatch("i");
    EXPECT_EQ(rig.state.view.requested_ra, 1.25);
    EXPECT_EQ(rig.state.view.requested_dec, -0.5);

    rig.state.view.requested_ra = rig.state.view.requested_dec = 0;
    rig.state.view.offset_ra = 0.01;
    rig.state.view.offset_colat = 0.02;
    // Two more + toggles unfix the pointing. Unfixing clears both offsets and makes no request.
    rig.dispatch("++j");
    EXPECT_EQ(rig.state.user.pointing_fixed, 0);
    EXPECT_EQ(rig.state.view.offset_ra, 0.0);
    EXPECT_EQ(rig.state.view.offset_colat, 0.0);
    EXPECT_EQ(rig.state.view.requested_ra, 0.0);
}

// Each status line is written over the hint's row, and the hint moves one row down. Three presses
// leave three status rows, the hint on row 3, and row 4 empty.
TEST(DispatchPointing, LoopingCommandWritesItsStatusOverTheHintLine) {
    DispatchRig rig;
    rig.dispatch("+++j");
    const std::vector<std::string> r = rig.rows();
    EXPECT_EQ(r[0], "Pointing is unfixed.");
    EXPECT_EQ(r[1], "Pointing is fixed.");
    EXPECT_EQ(r[2], "Pointing is unfixed.");
    EXPECT_EQ(r[3], " To change status hit + again; to keep current status, hit a key");
    EXPECT_EQ(r[4], "");
}

// g sets observer mode 0, and for body 5 it turns north_up off. 6 sets mode 1 and 5 sets mode 2,
// and both put north_up on.
TEST(DispatchObserver, ObserverChoiceSetsTheOrientation) {
    DispatchRig rig;
    rig.state.view.north_up = 1;
    rig.dispatch("g");
    EXPECT_EQ(rig.state.view.observer_mode, 0);
    EXPECT_EQ(rig.state.view.north_up, 0);  // Jupiter
    rig.dispatch("6");
    EXPECT_EQ(rig.state.view.observer_mode, 1);
    EXPECT_EQ(rig.state.view.north_up, 1);
    rig.dispatch("5");
    EXPECT_EQ(rig.state.view.observer_mode, 2);
    EXPECT_EQ(rig.state.view.north_up, 1);
    // With g, north_up becomes 1 only for bodies numbered above 9.
    for (int32_t body : {9, 10, 16}) {
        rig.state.mission.body_number = body;
        rig.dispatch("g");
        EXPECT_EQ(rig.state.view.north_up, body > 9 ? 1 : 0) << body;
    }
}

// In observer mode 0, keys 7 and 8 only show the refusal and wait, and the distance is unchanged.
TEST(DispatchObserver, ExternalPointCommandsNeedTheExternalObserver) {
    DispatchRig rig;
    const float d0 = rig.state.view.external_distance;
    EXPECT_TRUE(rig.waits_after("7"));
    EXPECT_TRUE(rig.shows(" Not on external observer -- hit a key to continue"));
    EXPECT_EQ(rig.state.view.external_distance, d0);

    rig.state.view.observer_mode = 1;
    // 7 multiplies the distance by 1.1 and 8 by 0.9: 1e8 gives 1.1e8, then 0.99e8.
    rig.dispatch("7");
    EXPECT_FLOAT_EQ(rig.state.view.external_distance, 1.1e8f);
    rig.dispatch("8");
    EXPECT_FLOAT_EQ(rig.state.view.external_distance, 0.99e8f);
    // The result is clamped to 1e12 at most (9.5e11 × 1.1 = 1.045e12) and to 1 at least (1.05 ×
    // 0.9 = 0.945).
    rig.state.view.external_distance = 9.5e11f;
    rig.dispatch("7");
    EXPECT_EQ(rig.state.view.external_distance, 1.0e12f);
    rig.state.view.external_distance = 1.05f;
    rig.dispatch("8");
    EXPECT_EQ(rig.state.view.external_distance, 1.0f);

    rig.state.view.external_longitude = 1.0f;
    // 0 zeroes both latitude and longitude, and 9 sets the latitude to a quarter turn.
    rig.dispatch("0");
    EXPECT_EQ(rig.state.view.external_latitude, 0.0f);
    EXPECT_EQ(rig.state.view.external_longitude, 0.0f);
    rig.dispatch("9");
    EXPECT_EQ(rig.state.view.external_latitude, static_cast<float>(half_pi));
}

// Each of the three answers is applied as soon as it is read. The typed longitude is a change, and
// it is taken away from the current value: 10 from 0 gives -10 degrees.
TEST(DispatchObserver, TypedExternalPointIsClampedAndAppliedAnswerByAnswer) {
    DispatchRig rig;
    rig.state.view.observer_mode = 1;
    rig.dispatch("#10{Enter}45{Enter}5e5{Enter}");
    EXPECT_TRUE(rig.shows(" External observer is with respect to the planet or comet only."));
    EXPECT_TRUE(rig.shows(" Input DELTA observation longitude, degrees (carriage return for no change)"));
    EXPECT_TRUE(rig.shows(" Input observation latitude, degrees (carriage return for no change)"));
    EXPECT_TRUE(rig.shows(" Input observation distance, kilometers (carriage return for no change)"));
    EXPECT_FLOAT_EQ(rig.state.view.external_longitude, deg(-10));
    EXPECT_FLOAT_EQ(rig.state.view.external_latitude, deg(45));
    EXPECT_EQ(rig.state.view.external_distance, 5e5f);

    rig.state.view.external_longitude = 0;
    // Out-of-range answers are clamped: 400 leaves the longitude at -359.999, -95 puts the
    // latitude at -89.9999, and 1e13 puts the distance at 1e12.
    rig.dispatch("#400{Enter}-95{Enter}1e13{Enter}");
    EXPECT_FLOAT_EQ(rig.state.view.external_longitude, deg(-359.999));
    EXPECT_FLOAT_EQ(rig.state.view.external_latitude, deg(-89.9999));
    EXPECT_EQ(rig.state.view.external_distance, 1e12f);

    // An empty line, blanks, and a distance of 0 each mean no change.
    rig.dispatch("#{Enter}   {Enter}0{Enter}");  // no change anywhere
    EXPECT_FLOAT_EQ(rig.state.view.external_longitude, deg(-359.999));
    EXPECT_FLOAT_EQ(rig.state.view.external_latitude, deg(-89.9999));
    EXPECT_EQ(rig.state.view.external_distance, 1e12f);

    rig.state.view.external_longitude = 0;
    // -20 is applied (giving +20 from 0) before "north" fails. The failed latitude leaves its
    // earlier value, and the call waits after the error text.
    EXPECT_TRUE(rig.waits_after("#-20{Enter}north{Enter}"));
    EXPECT_FLOAT_EQ(rig.state.view.external_longitude, deg(20));  // the answer before stays
    EXPECT_FLOAT_EQ(rig.state.view.external_latitude, deg(-89.9999));
    EXPECT_TRUE(rig.shows(" Error or end condition, hit a key to continue"));
}

TEST(DispatchField, ZoomFollowsTheSensitivityWithinItsLimits) {
    DispatchRig rig;
    rig.state.view.field_of_view = 0.1f;
    rig.dispatch("c");
    EXPECT_NEAR(rig.state.view.field_of_view, 0.09, 1e-7);
    rig.dispatch("v");
    EXPECT_NEAR(rig.state.view.field_of_view, 0.099, 1e-7);
    rig.dispatcher.sensitivity_factor = 8.0f;  // level 4
    rig.state.view.field_of_view = 0.1f;
    rig.dispatch("c");
    EXPECT_NEAR(rig.state.view.field_of_view, 0.02, 1e-7);  // a fifth of the width
    rig.dispatch("v");
    EXPECT_NEAR(rig.state.view.field_of_view, 0.036, 1e-7);  // 1.8 times
    // 0.7 × 1.8 = 1.26 is clamped to 0.872665 rad.
    rig.state.view.field_of_view = 0.7f;
    rig.dispatch("v");
    EXPECT_EQ(rig.state.view.field_of_view, 0.872665f);  // 50 degrees at most
    // 3e-8 × 0.2 = 6e-9 is clamped up to 1.74532e-8 rad.
    rig.state.view.field_of_view = 3e-8f;
    rig.dispatch("c");
    EXPECT_EQ(rig.state.view.field_of_view, 1.74532e-8f);  // 1e-6 degree at least
}

// x steps through the outer frame, 15, 30 and 45 degrees, the inner frame and twice the inner
// frame, and the seventh press wraps back to the outer frame.
TEST(DispatchField, FieldSizeListStartsWithTheOuterFrame) {
    DispatchRig rig;
    const auto& w = rig.state.mission.frame_width;
    const float expected[] = {w[2], deg(15), deg(30), deg(45), w[0], 2 * w[0], w[2]};
    for (float fov : expected) {
        rig.dispatch("x");
        EXPECT_FLOAT_EQ(rig.state.view.field_of_view, fov);
    }
    EXPECT_EQ(rig.dispatcher.field_size_index, 3);
}

// The prompt shows the current field in degrees with six decimals. 2.5 is taken, an empty line
// keeps it, 70 is clamped to 50 degrees, and -3 to 1e-6 degree.
TEST(DispatchField, TypedFieldIsClampedAndZeroKeepsIt) {
    DispatchRig rig;
    rig.state.view.field_of_view = deg(24.3);
    rig.dispatch("!2.5{Enter}");
    EXPECT_TRUE(rig.shows(" Field (deg)= 24.300000"));
    EXPECT_TRUE(rig.shows(" Input field of view (degrees) as: x.x"));
    EXPECT_TRUE(rig.shows(" Carriage return does not affect field"));
    EXPECT_FLOAT_EQ(rig.state.view.field_of_view, deg(2.5));
    rig.dispatch("!{Enter}");
    EXPECT_FLOAT_EQ(rig.state.view.field_of_view, deg(2.5));
    rig.dispatch("!70{Enter}");
    EXPECT_FLOAT_EQ(rig.state.view.field_of_view, deg(50));
    rig.dispatch("!-3{Enter}");
    EXPECT_FLOAT_EQ(rig.state.view.field_of_view, deg(1e-6));
}

TEST(DispatchField, RotationStepsAndItsRefusalFromSpace) {
    DispatchRig rig;
    rig.dispatch("3");
    EXPECT_FLOAT_EQ(rig.state.view.field_rotation, deg(5));
    rig.dispatcher.sensitivity_factor = 0.1f;
    rig.dispatch("4");
    EXPECT_FLOAT_EQ(rig.state.view.field_rotation, deg(4.5));
    rig.dispatch("2");
    EXPECT_EQ(rig.state.view.field_rotation, 0.0f);

    rig.state.view.observer_mode = 1;
    // Each key gets a fresh rig in observer mode 1. Each one refuses, waits for a key, and leaves
    // the 0.25 rotation unchanged.
    for (const char* key : {"3", "4", "2"}) {
        DispatchRig space;
        space.state.view.observer_mode = 1;
        space.state.view.field_rotation = 0.25f;
        EXPECT_TRUE(space.waits_after(key));
        EXPECT_EQ(space.state.view.field_rotation, 0.25f);
        EXPECT_TRUE(space.shows(" Rotation is not permissible when viewing from any point in space."));
        EXPECT_TRUE(space.shows(" Hit a key to continue."));
    }
}

// As with +, the first N shows the current orientation, here normal, and the second N toggles to
// north up. The rotation is shown in an 8-wide field with two decimals.
TEST(DispatchField, NorthUpToggleOnlyForTheSpacecraftViewOfAPlanet) {
    DispatchRig rig;
    rig.state.view.field_rotation = deg(12.5);
    rig.dispatch("NNj");
    EXPECT_EQ(rig.state.view.north_up, 1);
    const std::vector<std::string> r = rig.rows();
    EXPECT_EQ(r[0], "Field orientation will be normal, plus a rotation of    12.50 degrees");
    EXPECT_EQ(r[1], "North Celestial will be up, plus a rotation of    12.50 degrees");
    EXPECT_EQ(r[2], " Hit N again or a key to continue");

    DispatchRig space;
    space.state.view.observer_mode = 1;
    space.state.view.north_up = 1;
    // In observer mode 1 the toggle is refused. The first N shows the north-up status and waits,
    // and the second N is taken as a new command that does the same, so north_up stays 1.
    space.dispatch("NNj");  // the second N cannot toggle: it is the next command, and waits again
    EXPECT_EQ(space.state.view.north_up, 1);
    EXPECT_TRUE(space.shows("North Celestial will be up, plus a rotation of     0.00 degrees"));
    EXPECT_TRUE(space.shows(" Hit a key to continue"));

    // From the spacecraft, bodies 10 and beyond keep celestial north up;
    // body 9 may still turn to the normal orientation.
    for (int32_t body : {9, 10, 16}) {
        // In observer mode 0 (spacecraft), body 9 toggles to 0, while bodies 10 and 16 keep north
        // up and show the refusal hint instead.
        DispatchRig craft;
        craft.state.mission.body_number = body;
        craft.state.view.north_up = 1;
        craft.dispatch("NNj");
        EXPECT_EQ(craft.state.view.north_up, body >= 10 ? 1 : 0) << body;
        EXPECT_EQ(craft.shows(" Hit a key to continue"), body >= 10) << body;
    }
}

TEST(DispatchScene, GridLandmarkAndLabelToggles) {
    struct Case {
        const char* key;
        int32_t from, to;
    };
    // a turns grid mode 0 to 1 and 1 or 2 to 0. z turns 0 or 1 to 2 and 2 to 1.
    const Case grid_cases[] = {{"a", 0, 1}, {"a", 1, 0}, {"a", 2, 0}, {"z", 0, 2}, {"z", 1, 2}, {"z", 2, 1}};
    for (const Case& c : grid_cases) {
        DispatchRig rig;
        rig.state.view.grid_mode = c.from;
        rig.dispatch(c.key);
        EXPECT_EQ(rig.state.view.grid_mode, c.to) << c.key << c.from;
    }
    DispatchRig rig;
    // Four presses of w give label levels 0, 1, 2 and then 0 again.
    for (int32_t level : {0, 1, 2, 0}) {
        rig.dispatch("w");
        EXPECT_EQ(rig.state.view.label_level, level);
    }
}

TEST(DispatchScene, ResolutionLevels) {
    struct Case {
        const char* answer;
        float step;
    };
    // Levels 1 to 5 give steps 3.5, 2.2, 1.2, 0.7 and 0.2, and 0 or an empty line gives the
    // default 1.2. 7 and "4junk" both end at 0.7, the value set before each answer.
    const Case cases[] = {{"1", 3.5f}, {"2", 2.2f}, {"3", 1.2f}, {"4", 0.7f}, {"5", 0.2f},
                          {"0", 1.2f}, {"", 1.2f},  {"7", 0.7f}, {"4junk", 0.7f}};
    DispatchRig rig;
    for (const Case& c : cases) {
        rig.state.view.resolution_step = 0.7f;
        rig.dispatch(std::string("&") + c.answer + "{Enter}");
        EXPECT_EQ(rig.state.view.resolution_step, c.step) << c.answer;
    }
    EXPECT_TRUE(rig.shows(" 1=very low, 2=low, 3=medium (default), 4=high, 5=very high"));
    // An answer that does not parse shows the error text and waits.
    EXPECT_TRUE(rig.waits_after("&x{Enter}"));
    EXPECT_TRUE(rig.shows(" Error or end condition, hit a key to continue"));
}

TEST(DispatchScene, StarMagnitudeLimit) {
    struct Case {
        const char* answer;
        int32_t milli;
    };
    // The limit is kept in thousandths of a magnitude. Positive answers gain 99 (4.5 gives 4599,
    // 4.1 gives 4199), while negative ones do not (-1.5 gives -1500). An empty answer, 0 and 4 all
    // give the 4.0 default as 4099. 9 is capped at 5099, -7 is raised to -4000, and -2 gives
    // -2000. Every case runs on the one rig, so each answer follows the last.
    const Case cases[] = {{"4.5", 4599}, {"-1.5", -1500}, {"", 4099}, {"0", 4099}, {"4", 4099},
                          {"9", 5099},   {"-7", -4000},   {"-2", -2000}, {"4.1", 4199}};
    DispatchRig rig;
    for (const Case& c : cases) {
        rig.dispatch(std::string("q") + c.answer + "{Enter}");
        EXPECT_EQ(rig.state.view.star_limit_milli, c.milli) << c.answer;
    }
    EXPECT_TRUE(rig.shows(" Input star magnitude limit (default=4.0; -2.0=no stars; 5.0=max)"));
    // Q sets the limit straight to -3000, with no prompt.
    rig.dispatch("Q");
    EXPECT_EQ(rig.state.view.star_limit_milli, -3000);
}

TEST(DispatchScene, ScreenDimensionsKeepThePictureCentre) {
    DispatchRig rig;
    // The $ scales are taken from the default transform stored by the first call. This is why the
    // last answer of 1 and 1.0 restores the start-up transform exactly.
    rig.dispatch("j");  // the first call takes the start-up transform
    rig.dispatch("$.5{Enter}.9{Enter}");
    EXPECT_TRUE(rig.shows(" Input adjustment to default horizontal (range: .5 to 1.00)"));
    EXPECT_TRUE(rig.shows("  Labelling will condense vertically at .9"));
    const ScreenTransform& t = rig.state.display.screen_transform;
    EXPECT_EQ(t.scale_x, 0.6256109f * 0.5f);
    // The picture shifts by half the pixels given up across: (1 - 0.5) × 640 / 2 = 160.
    EXPECT_EQ(t.offset_x, -101 - 160);
    EXPECT_EQ(t.scale_y, 0.4563233f * 0.9f);
    EXPECT_EQ(t.offset_y, 17);  // (1 - 0.9) x 350 / 2 = 17.5 -> 18, less 1
    EXPECT_EQ(rig.dispatcher.vertical_adjustment, 0.9f);
    // The centre of the field, (512, 384), stays on pixel (421, 174) across
    // and moves by at most one row down.
    EXPECT_EQ(std::lround(512 * t.scale_x) - t.offset_x, 421);
    EXPECT_NEAR(std::lround(384 * t.scale_y) + t.offset_y, 174, 1);

    // 0.2 is under the range, the horizontal scale ends at half width, and the empty second line
    // keeps the vertical 0.9.
    rig.dispatch("$0.2{Enter}{Enter}");  // below the range: half width; vertical unchanged
    EXPECT_EQ(t.scale_x, 0.6256109f * 0.5f);
    EXPECT_EQ(t.scale_y, 0.4563233f * 0.9f);
    rig.dispatch("$1{Enter}1.0{Enter}");
    EXPECT_EQ(t, (ScreenTransform{0.6256109f, -1, 0.4563233f, -101}));
    EXPECT_EQ(rig.dispatcher.vertical_adjustment, 1.0f);
}

// Adapter 3 uses 720 × 348 pixels and puts its prompts on text mode 7. Its vertical range in the
// prompt starts at .9.
TEST(DispatchScene, ScreenDimensionsOnTheMonochromeCard) {
    DispatchRig rig(3);
    rig.state.display.screen_transform = ScreenTransform{0.7038123f, -1, 0.4537158f, -113};
    rig.dispatch("$.8{Enter}.95{Enter}");
    const ScreenTransform& t = rig.state.display.screen_transform;
    EXPECT_EQ(t.offset_x, -113 - 72);  // (1 - 0.8) x 720 / 2
    EXPECT_EQ(t.offset_y, 8);          // (1 - 0.95) x 348 / 2 = 8.7 -> 9, less 1
    EXPECT_EQ(rig.video_mode(), 7);    // the prompts were on the monochrome text screen
    EXPECT_TRUE(rig.shows(" Input adjustment to default vertical (range: .9 to 1.00)"));
}

// No first "j" is needed here, because the $ call is itself the first call and takes c.start as
// the default.
TEST(DispatchScene, ScreenDimensionsUseTheSizeOfEachAdapter) {
    // The shift that keeps the centre is half the pixels given up:
    // (1 - h) x W / 2 across and (1 - v) x H / 2 down, to the nearest pixel.
    struct Case {
        int adapter;
        ScreenTransform start;
        int32_t offset_x, offset_y;  // for h = 0.75 and v = 0.95
    };
    // Adapter 1: 0.25 × 640 / 2 = 80 across and 0.05 × 200 / 2 = 5 down, less 1. Adapters 2 and 3
    // round 8.75 and 8.7 to 9 before taking off 1.
    const Case cases[] = {
        {1, {0.6256109f, -1, 0.2607562f, -101}, -101 - 80, 5 - 1},   // 640 x 200
        {2, {0.6256109f, -1, 0.4563233f, -101}, -101 - 80, 9 - 1},   // 640 x 350: 8.75
        {3, {0.7038123f, -1, 0.4537158f, -113}, -113 - 90, 9 - 1},   // 720 x 348: 8.7
    };
    for (const Case& c : cases) {
        DispatchRig rig(c.adapter);
        rig.state.display.screen_transform = c.start;
        rig.dispatch("$.75{Enter}.95{Enter}");
        const ScreenTransform& t = rig.state.display.screen_transform;
        EXPECT_EQ(t.scale_x, c.start.scale_x * 0.75f) << c.adapter;
        EXPECT_EQ(t.scale_y, c.start.scale_y * 0.95f) << c.adapter;
        EXPECT_EQ(t.offset_x, c.offset_x) << c.adapter;
        EXPECT_EQ(t.offset_y, c.offset_y) << c.adapter;
    }
}

// As with +, the first n shows the current level, 2 after the first call's reset. Each further n
// advances 2, 3, 4, 1 with factors 1.0, 4.0, 8.0 and 0.1, and the hint ends on row 4.
TEST(DispatchScene, SensitivityLevelsCycle) {
    DispatchRig rig;
    rig.dispatch("nnnnj");
    EXPECT_EQ(rig.state.user.sensitivity_level, 1);
    EXPECT_EQ(rig.dispatcher.sensitivity_factor, 0.1f);
    const std::vector<std::string> r = rig.rows();
    EXPECT_EQ(r[0], "Sensitivity level 2 (1.0)");
    EXPECT_EQ(r[1], "Sensitivity level 3 (4.0)");
    EXPECT_EQ(r[2], "Sensitivity level 4 (8.0)");
    EXPECT_EQ(r[3], "Sensitivity level 1 (0.1)");
    EXPECT_EQ(r[4], " Hit n again or another key to continue");
    // From level 1, the first n shows it and the second advances to level 2, factor 1.0.
    rig.dispatch("nnj");
    EXPECT_EQ(rig.state.user.sensitivity_level, 2);
    EXPECT_EQ(rig.dispatcher.sensitivity_factor, 1.0f);
}

TEST(DispatchScene, StarListShowsTheFirstStarsInDegrees) {
    DispatchRig rig;
    // Only count entries are listed, starting at index 1; index 0 of each array is unused.
    // Magnitudes are in tenths, and angles are in radians × 1e8.
    rig.listing.count = 3;
    // Sirius, Polaris, and a star stored with a negative right ascension.
    rig.listing.ra_1e8 = {0, 175807825, 47527376, -157079633};
    rig.listing.dec_1e8 = {0, -29074848, 155384520, 10000000};
    rig.listing.m10 = {0, -16, 21, 45};
    rig.dispatch("Aj");
    const std::vector<std::string> r = rig.rows();
    EXPECT_EQ(r[1], " First 20 stars:");
    EXPECT_EQ(r[2], " Magnitude    R.A.       Dec.");
    // 1.75807825 rad = 100.73046 deg, -0.29074848 rad = -16.65866 deg, and so
    // on; the layout 4X, F4.1, 3X, F9.5, 2X, F9.5 is the whole line (its
    // first blank is the line's own, as the 1X of the typed-date line).
    EXPECT_EQ(r[3], "    -1.6   100.73046  -16.65866");
    EXPECT_EQ(r[4], "     2.1    27.23118   89.02877");
    // -157079633 is taken as 2 pi later: -1.5708 rad becomes 270 degrees. A declination of 0.1 rad
    // gives 5.72958 degrees.
    EXPECT_EQ(r[5], "     4.5   270.00000    5.72958");
    // The four-letter headings stand centred over the eight characters of
    // the right ascension and declination.
    EXPECT_EQ(r[2].find("R.A."), r[4].find("27.23118") + 2);
    EXPECT_EQ(r[2].find("Dec."), r[4].find("89.02877") + 2);
    EXPECT_EQ(r[6], " Hit a key to continue");

    DispatchRig empty;
    // A listing with count 0 prints " No stars" in place of the table.
    empty.dispatch("Aj");
    EXPECT_TRUE(empty.shows(" No stars"));
}

// Z runs the status hook once, the hook's own line lands on row 0, and the dispatcher's hint
// follows on row 1.
TEST(DispatchScene, StatusScreenThenHitAKey) {
    DispatchRig rig;
    rig.dispatch("Zj");
    EXPECT_EQ(rig.status_screens, 1);
    const std::vector<std::string> r = rig.rows();
    EXPECT_EQ(r[0], " (status)");
    EXPECT_EQ(r[1], " Hit a key to continue");
}

// The rig's dispatch would let ProgramStop escape, so the keys are queued with type and
// dispatch_command is called inside the try. s, S and stop each stop with status 0 and no lines.
// The question uses black-and-white text mode 2, yet graphics_lost stays 0.
TEST(DispatchStop, ConfirmedStopEndsTheProgramFromTheBlackAndWhiteScreen) {
    for (const char* answer : {"s", "S", "stop"}) {
        DispatchRig rig;
        rig.type(std::string("y") + answer + "{Enter}");
        try {
            dispatch_command(rig.context);
            ADD_FAILURE() << "the program went on after " << answer;
        } catch (const ProgramStop& stop) {
            EXPECT_EQ(stop.exit_status, 0);
            EXPECT_TRUE(stop.lines.empty());
        }
        EXPECT_EQ(rig.video_mode(), bw_text_mode);
        EXPECT_TRUE(rig.shows(" Type s, carriage return to stop program"));
        EXPECT_EQ(rig.dispatcher.graphics_lost, 0);
    }
}

// Without an earlier text screen, adapter 3 asks on mode 7 and the others on mode 2.
TEST(DispatchStop, OnEveryAdapterTheQuestionIsOnTheBlackAndWhiteTextScreen) {
    for (int adapter : {1, 2, 3}) {
        DispatchRig asked(adapter);
        EXPECT_TRUE(asked.waits_after("y"));
        EXPECT_EQ(asked.video_mode(), adapter == 3 ? 7 : bw_text_mode) << adapter;
        EXPECT_TRUE(asked.shows(" Type s, carriage return to stop program")) << adapter;

        DispatchRig rig(adapter);
        // This is the graphics mode the rig entered for this adapter, read before the call.
        const int graphics_mode = rig.video_mode();
        // With the message's text screen already up, the question goes to the console. It is
        // checked in the transcript and not on the rows. The empty answer returns to the graphics
        // mode, and graphics_lost stays 1 from the message.
        rig.dispatch("%y{Enter}");  // the text screen was already up for the message
        EXPECT_NE(rig.transcript.str().find(" Type s, carriage return to stop program\n"), std::string::npos);
        EXPECT_EQ(rig.video_mode(), graphics_mode) << adapter;
        EXPECT_EQ(rig.dispatcher.graphics_lost, 1) << adapter;  // kept from the message
    }
}

TEST(DispatchStop, AnyOtherAnswerReturnsToThePicture) {
    // An empty answer, n, and an s after a blank all return to the picture: mode 16 again and
    // graphics_lost 0.
    for (const char* answer : {"", "n", " s"}) {
        DispatchRig rig;
        rig.dispatch(std::string("y") + answer + "{Enter}");
        EXPECT_EQ(rig.video_mode(), ega_graphics_mode);
        EXPECT_EQ(rig.dispatcher.graphics_lost, 0);
    }
}

TEST(DispatchHelp, PanelPagesOnlyWhileTheGraphicsScreenIsUp) {
    DispatchRig rig;
    // Panel pages are recorded in key order, so F2, F5, F6, F3, F4 and F7 give pages 1 to 6.
    // help_panel keeps the last page, and no text screen is used.
    rig.dispatch("{F2}{F5}{F6}{F3}{F4}{F7}j");
    EXPECT_EQ(rig.panel_pages, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(rig.state.display.help_panel, 6);
    EXPECT_EQ(rig.dispatcher.graphics_lost, 0);
    EXPECT_EQ(rig.video_mode(), ega_graphics_mode);

    rig.dispatch(",{Enter}");  // a prompt; the call ends
    // % puts the text screen up first, so F4 draws no page, help_panel stays at 6, and the return
    // hint is shown.
    rig.dispatch("%{F4}j");     // the text screen is up when F4 comes
    EXPECT_EQ(rig.panel_pages.size(), 6u);
    EXPECT_EQ(rig.state.display.help_panel, 6);
    EXPECT_TRUE(rig.shows(" Return to normal operation to display this help menu"));
}

TEST(DispatchHelp, HelpModeAndTheExitHint) {
    DispatchRig rig;
    // F1 runs the help-mode hook once, which takes the text screen. F8 outside help mode then
    // shows the exit hint, followed by the hint for a key.
    rig.dispatch("{F1}{F8}j");
    EXPECT_EQ(rig.help_mode_runs, 1);
    EXPECT_EQ(rig.dispatcher.graphics_lost, 1);
    const std::vector<std::string> r = rig.rows();
    EXPECT_EQ(r[0], " (help mode)");
    EXPECT_EQ(r[1], " F8 exits from help; hit F1 to enter help");
    EXPECT_EQ(r[2], " Hit a key to continue");
}

}  // namespace
}  // namespace skelmar
