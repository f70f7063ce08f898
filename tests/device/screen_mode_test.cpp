// Switching screens: statuses, the no-clear rule for the current mode, the
// equipment flags, and each adapter's way into and out of graphics.
#include <gtest/gtest.h>

#include <memory>

#include "device/graphics_device.hpp"
#include "device/hercules_service.hpp"
#include "device_rig.hpp"

namespace skelmar::test {
namespace {

uint8_t video_bits(const Machine& m) { return m.equipment_flags() & 0x30; }

TEST(SetScreenMode, StatusesWithAnEga) {
    Rig rig{2};
    EXPECT_EQ(set_screen_mode(rig.dev, -1, 0, 80, 0), 1);
    EXPECT_EQ(set_screen_mode(rig.dev, 8, 0, 80, 0), 1);
    EXPECT_EQ(set_screen_mode(rig.dev, 0, 2, 80, 0), 2);
    EXPECT_EQ(set_screen_mode(rig.dev, 0, 1, 60, 0), 3);
    EXPECT_EQ(set_screen_mode(rig.dev, 1, -1, 80, 0), 2);
    EXPECT_EQ(read_video_mode(rig.dev).mode, 3);  // none of these changed the mode
    EXPECT_EQ(set_screen_mode(rig.dev, 5, 0, 80, 4), 4);
    EXPECT_EQ(set_screen_mode(rig.dev, 6, 0, 80, 2), 4);
    EXPECT_EQ(read_video_mode(rig.dev).mode, 3);  // the page is checked before the mode is set
    EXPECT_EQ(set_screen_mode(rig.dev, 5, 0, 80, 3), 0);
    EXPECT_EQ(read_video_mode(rig.dev).mode, 14);
    EXPECT_EQ(read_video_mode(rig.dev).page, 3);
    EXPECT_EQ(set_screen_mode(rig.dev, 4, 0, 80, 7), 0);
    EXPECT_EQ(read_video_mode(rig.dev).mode, 13);
}

TEST(SetScreenMode, KindZeroSetsTheModeBeforeCheckingThePage) {
    Rig rig{2};
    EXPECT_EQ(set_screen_mode(rig.dev, 0, 0, 40, 8), 4);
    EXPECT_EQ(read_video_mode(rig.dev).mode, 0);
    EXPECT_EQ(read_video_mode(rig.dev).columns, 40);
    EXPECT_EQ(set_screen_mode(rig.dev, 0, 1, 80, 5), 0);
    EXPECT_EQ(read_video_mode(rig.dev).mode, 3);
    EXPECT_EQ(read_video_mode(rig.dev).page, 5);
    EXPECT_EQ(set_screen_mode(rig.dev, 1, 0, 0, 99), 0);  // no page for kind 1
    EXPECT_EQ(read_video_mode(rig.dev).mode, 5);
    EXPECT_EQ(set_screen_mode(rig.dev, 1, 1, 0, 99), 0);
    EXPECT_EQ(read_video_mode(rig.dev).mode, 4);
}

TEST(SetScreenMode, WithoutAnEgaTheEgaKindsAreOutOfRange) {
    Rig rig{1};
    EXPECT_EQ(detect_ega(rig.dev), 3);
    for (int kind : {4, 5, 6, 7}) EXPECT_EQ(set_screen_mode(rig.dev, kind, 0, 80, 0), 1) << kind;
    EXPECT_EQ(set_screen_mode(rig.dev, 3, 0, 80, 0), 0);
    EXPECT_EQ(read_video_mode(rig.dev).mode, 7);
    // Mode 6 without the monochrome service: no page is selected, any page
    // number is accepted.
    EXPECT_EQ(set_screen_mode(rig.dev, 2, 0, 80, 9), 0);
    EXPECT_EQ(read_video_mode(rig.dev).mode, 6);

    Rig ega{2};
    EXPECT_EQ(detect_ega(ega.dev), 0);
}

// A video service that answers the EGA information with chosen values: an
// EGA is seen only when no result still looks preset (switch setting 12 or
// more, monitor code above 1, memory code above 3).
class EgaAnswer : public InterruptService {
public:
    uint8_t monitor = 0, memory = 0, switches = 0;
    void handle(Machine&, Registers& r) override {
        if (r.ah() != 0x12) return;
        r.set_bh(monitor);
        r.set_bl(memory);
        r.set_cl(switches);
    }
};

TEST(DetectEga, CountsTheResultsThatStillLookPreset) {
    Rig rig{1};
    auto code = std::make_unique<EgaAnswer>();
    EgaAnswer* answer = code.get();
    const FarPointer entry = rig.machine.load_resident(std::move(code));
    Registers set;
    set.ax = 0x2510;
    set.ds = entry.segment;
    set.dx = entry.offset;
    rig.machine.interrupt(dos_interrupt, set);
    struct Case {
        uint8_t monitor, memory, switches;
        int32_t count;
    };
    for (const Case c : {Case{1, 3, 11, 0}, Case{0, 0, 0, 0}, Case{2, 3, 11, 1}, Case{1, 4, 11, 1},
                         Case{1, 3, 12, 1}, Case{255, 16, 15, 3}, Case{2, 4, 11, 2}}) {
        answer->monitor = c.monitor;
        answer->memory = c.memory;
        answer->switches = c.switches;
        EXPECT_EQ(detect_ega(rig.dev), c.count) << int(c.monitor) << " " << int(c.memory) << " " << int(c.switches);
    }
}

TEST(SetScreenMode, TheCurrentModeIsNotSetAgainSoNothingIsCleared) {
    for (int adapter : {1, 2, 3}) {
        Rig rig{adapter};
        enter_graphics(rig.dev);
        ASSERT_EQ(draw_shape(rig.dev, 0, 5, 5, 9, 5, 1, 0, 0, 0, {}), 0);
        const int32_t current_kind = adapter == 2 ? 7 : 2;  // mode 16, or mode 6
        ASSERT_EQ(set_screen_mode(rig.dev, current_kind, 0, 80, 0), 0);
        EXPECT_EQ(lit_count(rig.frame()), 5) << adapter;
    }
    Rig text{2};
    ASSERT_EQ(write_text(text.dev, 0, "keep", 4, 7, 0, 0), 0);
    ASSERT_EQ(set_screen_mode(text.dev, 0, 1, 80, 0), 0);
    EXPECT_EQ(displayed_text(text.machine)[0].substr(0, 4), "keep");
    ASSERT_EQ(set_screen_mode(text.dev, 0, 0, 80, 0), 0);  // mode 2: a new mode clears
    EXPECT_EQ(displayed_text(text.machine)[0].substr(0, 4), "    ");
}

TEST(SetScreenMode, EquipmentFlagsFollowTheModeWhenAnEgaIsPresent) {
    Rig rig{2};
    const uint8_t other_bits = rig.machine.equipment_flags() & ~0x30;
    ASSERT_EQ(set_screen_mode(rig.dev, 3, 0, 80, 0), 0);
    EXPECT_EQ(video_bits(rig.machine), 0x30);  // 80 x 25 monochrome
    ASSERT_EQ(set_screen_mode(rig.dev, 0, 0, 40, 0), 0);
    EXPECT_EQ(video_bits(rig.machine), 0x10);  // 40 x 25 colour
    ASSERT_EQ(set_screen_mode(rig.dev, 7, 0, 80, 0), 0);
    EXPECT_EQ(video_bits(rig.machine), 0x20);  // 80 x 25 colour
    ASSERT_EQ(set_screen_mode(rig.dev, 6, 0, 80, 0), 0);
    EXPECT_EQ(video_bits(rig.machine), 0x30);
    EXPECT_EQ(rig.machine.equipment_flags() & ~0x30, other_bits);
    struct Case {
        int32_t kind, variant, columns;
        uint8_t bits;
    };
    for (const Case c : {Case{4, 0, 80, 0x10}, Case{5, 0, 80, 0x20}, Case{1, 0, 80, 0x10}, Case{2, 0, 80, 0x20},
                         Case{1, 1, 80, 0x10}, Case{0, 1, 40, 0x10}, Case{0, 0, 80, 0x20}}) {
        ASSERT_EQ(set_screen_mode(rig.dev, c.kind, c.variant, c.columns, 0), 0) << c.kind;
        EXPECT_EQ(video_bits(rig.machine), c.bits) << "kind " << c.kind << " variant " << c.variant;
    }

    Rig cga{1};
    const uint8_t before = cga.machine.equipment_flags();
    ASSERT_EQ(set_screen_mode(cga.dev, 3, 0, 80, 0), 0);
    EXPECT_EQ(cga.machine.equipment_flags(), before);

    // With the monochrome service in front, setting mode 6 leaves the flags.
    Rig herc{3, /*with_ega_anyway=*/true};
    ASSERT_EQ(set_screen_mode(herc.dev, 3, 0, 80, 0), 0);
    install_hercules_service(herc.dev);
    ASSERT_EQ(set_screen_mode(herc.dev, 2, 0, 80, 1), 0);
    EXPECT_EQ(video_bits(herc.machine), 0x30);
    EXPECT_EQ(read_video_mode(herc.dev).page, 1);
}

// Kind 2 with the monochrome service in front: mode 6 is set before the page
// is checked (pages 0 and 1 only), and once mode 6 is current a repeated
// request returns 0 and changes nothing, not even the displayed page.
TEST(SetScreenMode, KindTwoWithTheMonochromeService) {
    Rig rig{3};
    ASSERT_EQ(set_screen_mode(rig.dev, 3, 0, 80, 0), 0);
    install_hercules_service(rig.dev);
    EXPECT_EQ(set_screen_mode(rig.dev, 2, 0, 80, 2), 4);
    EXPECT_EQ(read_video_mode(rig.dev).mode, 6);
    EXPECT_EQ(read_video_mode(rig.dev).page, 0);

    ASSERT_EQ(set_screen_mode(rig.dev, 3, 0, 80, 0), 0);  // back to text, service still in front
    ASSERT_EQ(read_video_mode(rig.dev).mode, 7);
    EXPECT_EQ(set_screen_mode(rig.dev, 2, 0, 80, 1), 0);
    EXPECT_EQ(read_video_mode(rig.dev).page, 1);
    EXPECT_EQ(set_screen_mode(rig.dev, 2, 0, 80, 0), 0);  // mode 6 current: page 1 stays shown
    EXPECT_EQ(read_video_mode(rig.dev).page, 1);
    EXPECT_EQ(rig.machine.hercules().mode_control, 0x8A);
    EXPECT_EQ(set_screen_mode(rig.dev, 2, 0, 80, 5), 0);  // nor is the page checked
}

TEST(GraphicsEntry, EachAdapterEntersItsScreenAndShowsThePanel) {
    struct Case {
        int adapter;
        int mode;
        int width, height;
    };
    for (const Case c : {Case{1, 6, 640, 200}, Case{2, 16, 640, 350}, Case{3, 6, 720, 348}}) {
        Rig rig{c.adapter};
        rig.display.help_panel = 5;
        std::vector<int32_t> panels;
        rig.dev.show_help_panel = [&](int32_t page) { panels.push_back(page); };
        enter_graphics(rig.dev);
        EXPECT_EQ(read_video_mode(rig.dev).mode, c.mode);
        const Frame f = rig.frame();
        EXPECT_EQ(f.width, c.width);
        EXPECT_EQ(f.height, c.height);
        EXPECT_EQ(f.two_colour, c.adapter != 2);
        EXPECT_EQ(panels, std::vector<int32_t>{5});
        EXPECT_EQ(hercules_service_installed(rig.dev), c.adapter == 3);

        clear_and_show_panel(rig.dev);
        EXPECT_EQ(panels.size(), 2u);

        leave_graphics_colour(rig.dev);
        EXPECT_EQ(read_video_mode(rig.dev).mode, c.adapter == 3 ? 7 : 3);
        EXPECT_FALSE(hercules_service_installed(rig.dev));
        enter_graphics(rig.dev);
        leave_graphics_bw(rig.dev);
        EXPECT_EQ(read_video_mode(rig.dev).mode, c.adapter == 3 ? 7 : 2);
        EXPECT_EQ(rig.frame().width, c.adapter == 3 ? 720 : 640);
    }
}

TEST(GraphicsEntry, HerculesEntryClearsWhatTheCardHeld) {
    Rig rig{3};
    enter_graphics(rig.dev);
    ASSERT_EQ(draw_shape(rig.dev, 0, 0, 0, 719, 347, 1, 2, 0, 0, {}), 0);
    leave_graphics_bw(rig.dev);
    enter_graphics(rig.dev);
    EXPECT_EQ(lit_count(rig.frame()), 0);
}

// The scene palette gives the colours of its table; the RGB values here are
// the table's own column, not decoded by the code under test.
TEST(Palette, ScenePaletteShowsItsColours) {
    Rig rig{2};
    enter_graphics(rig.dev);
    const std::array<Rgb, 16> expected = {{{0, 0, 0},       {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                           {255, 85, 85},   {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
                                           {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},
                                           {170, 0, 170},   {170, 85, 0},   {170, 170, 170}, {85, 85, 85}}};
    const Frame f = rig.frame();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(f.palette[i], expected[i]) << i;
}

TEST(Palette, Statuses) {
    Rig rig{2};
    EXPECT_EQ(set_palette_register(rig.dev, 63, 0), 0);  // text mode 3
    EXPECT_EQ(rig.frame().palette[0], (Rgb{255, 255, 255}));
    EXPECT_EQ(set_palette_register(rig.dev, 64, 0), 2);
    EXPECT_EQ(set_palette_register(rig.dev, -1, 0), 2);
    EXPECT_EQ(set_palette_register(rig.dev, 1, 16), 3);
    ASSERT_EQ(set_screen_mode(rig.dev, 5, 0, 80, 0), 0);  // mode 14
    EXPECT_EQ(set_palette_register(rig.dev, 1, 1), 1);
    ASSERT_EQ(set_screen_mode(rig.dev, 3, 0, 80, 0), 0);  // mode 7
    EXPECT_EQ(set_palette_register(rig.dev, 1, 1), 1);
}

}  // namespace
}  // namespace skelmar::test
