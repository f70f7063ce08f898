// The screen and keyboard demonstration (--demo), driven headless by key
// scripts: PNG pixels against the adapters' colours, text dumps, exit
// statuses and messages.
#include "e2e_rig.hpp"

namespace skelmar::e2e {
namespace {

// The script takes a picture and a text dump of the start-up EGA screen, then the key q ends the
// run with status 0.
TEST_F(Headless, EgaPictureShowsTheSceneColours) {
    const RunResult r = run("--demo --headless --keys '{shot ega.png}{text ega.txt}q'");
    EXPECT_EQ(r.status, 0) << r.err;
    const Picture p = read_png(dir / "ega.png");
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 350);
    // The standard reading of the six-bit EGA values of registers 0..15.
    const Colour expected[16] = {{0, 0, 0},       {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
                                 {255, 85, 85},   {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
                                 {0, 0, 170},     {0, 170, 0},    {0, 170, 170}, {170, 0, 0},
                                 {170, 0, 170},   {170, 85, 0},   {170, 170, 170}, {85, 85, 85}};
    for (int k = 0; k < 16; ++k) {
        // Each bar k is sampled at x = 40k + 20 on row 280. For example, bar 3 is read at (140,
        // 280) and must match register 3's colour, {85, 255, 255}.
        EXPECT_EQ(p.at(40 * k + 20, 280), expected[k]) << "bar " << k;
    }
    EXPECT_EQ(p.at(0, 0), expected[7]);      // the frame's corner, colour 7
    // The opposite corner, (639, 349), proves the frame reaches the last row and column of the 640
    // x 350 picture.
    EXPECT_EQ(p.at(639, 349), expected[7]);
    EXPECT_EQ(p.at(320, 200), expected[0]);  // open space
    const std::string text = read_file(dir / "ega.txt");
    // line_of counts from zero, so 1 and 2 are the dump's second and third lines.
    EXPECT_EQ(line_of(text, 1), "  EGA 640 x 350, 16 colours of the scene palette");
    EXPECT_EQ(line_of(text, 2), "  Skelmar demonstration of the emulated screen and keyboard");
}

TEST_F(Headless, TwoColourAdaptersLightInTheMonitorColour) {
    // The first shot is taken on the CGA screen. After the key 3, the next shot is 720 x 348, so
    // that key brings up the Hercules screen.
    const RunResult r = run("--demo --headless --monitor green --adapter cga --keys '{shot cga.png}3{shot herc.png}{text herc.txt}'");
    EXPECT_EQ(r.status, 0) << r.err;
    // The green monitor lights each pixel {51, 255, 51} whatever its colour register, so lit and
    // dark are the only two values checked.
    const Colour green = {51, 255, 51}, dark = {0, 0, 0};
    const Picture cga = read_png(dir / "cga.png");
    ASSERT_EQ(cga.width, 640);
    ASSERT_EQ(cga.height, 200);
    EXPECT_EQ(cga.at(0, 0), green);
    EXPECT_EQ(cga.at(639, 199), green);
    EXPECT_EQ(cga.at(483, 123), green);  // checkerboard from (480, 120): first square lit
    // 491 is 8 pixels right of 483, so the two samples fall in neighbouring squares of the
    // checkerboard.
    EXPECT_EQ(cga.at(491, 123), dark);   // its neighbour dark
    const Picture herc = read_png(dir / "herc.png");
    ASSERT_EQ(herc.width, 720);
    ASSERT_EQ(herc.height, 348);
    EXPECT_EQ(herc.at(0, 0), green);
    EXPECT_EQ(herc.at(719, 347), green);
    // The Hercules checkerboard is tested with the same 8-pixel step, at (563, 203) lit and (571,
    // 203) dark.
    EXPECT_EQ(herc.at(563, 203), green);
    EXPECT_EQ(herc.at(571, 203), dark);
    EXPECT_EQ(line_of(read_file(dir / "herc.txt"), 1), "  Hercules 720 x 348, two colours");
}

TEST_F(Headless, ScaleRepeatsEveryPixel) {
    const RunResult r = run("--demo --headless --scale 2 --keys '{shot ega.png}'");
    EXPECT_EQ(r.status, 0) << r.err;
    const Picture p = read_png(dir / "ega.png");
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 700);
    EXPECT_EQ(p.at(1, 1), (Colour{255, 255, 255}));  // the frame's pixel (0, 0) doubled
    // (2, 2) comes from source pixel (1, 1), which is dark, so the frame is one source pixel thick
    // there.
    EXPECT_EQ(p.at(2, 2), (Colour{0, 0, 0}));
}

TEST_F(Headless, ScriptEndStopsWithStatusZeroAndSaysSo) {
    // The script has no q. Running out of keys still stops the run with status 0, and a notice
    // goes to standard error.
    const RunResult r = run("--demo --headless --keys 1");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("key script has ended"), std::string::npos) << r.err;
}

TEST_F(Headless, PromptTranscriptAndTextScreen) {
    // Backspace removes the b, so Enter submits "ac". --transcript copies the screen's lines to
    // standard output, where the reply is looked for.
    const RunResult r = run("--demo --headless --transcript --keys 'pab{Backspace}c{Enter}{text prompt.txt}q'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" You typed \"ac\" (2 characters)\n"), std::string::npos) << r.out;
    const std::string text = read_file(dir / "prompt.txt");
    EXPECT_EQ(line_of(text, 2), " Type a line and press Enter:");
    EXPECT_EQ(line_of(text, 3), "ac");
}

TEST_F(Headless, FatalStopWritesItsLineAndStatus) {
    const RunResult r = run("--demo --headless --transcript --keys x");
    // The key x stops with status 3, unlike the 0 of a quit or a script end.
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find(" Demonstration stopped on request -- program terminated"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(" Demonstration stopped on request -- program terminated"), std::string::npos) << r.out;
}

TEST_F(Headless, BadCommandLinesAndHelp) {
    // An unknown key name, a missing script file and a zero scale each give status 2. The last one
    // fails even without --demo.
    EXPECT_EQ(run("--demo --headless --keys '{Nope}'").status, 2);
    EXPECT_EQ(run("--demo --headless --script missing.txt").status, 2);
    EXPECT_EQ(run("--scale 0").status, 2);
    const RunResult help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--demo"), std::string::npos);
}

TEST_F(Headless, ScriptFileWithLineBreaks) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // run reads it.
    std::ofstream(dir / "keys.txt") << "3\n{text herc.txt}\n";
    const RunResult r = run("--demo --headless --script keys.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(line_of(read_file(dir / "herc.txt"), 1), "  Hercules 720 x 348, two colours");
}

}  // namespace
}  // namespace skelmar::e2e
