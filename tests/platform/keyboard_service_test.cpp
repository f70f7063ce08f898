// The keyboard service and the host's idle hook: when a host may deliver a
// key, and when waiting must block.
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.hpp"

namespace skelmar {
namespace {

// Logs each idle count the machine reports and pushes key when the count equals deliver_at; -1
// never matches.
class Recorder : public HostPort {
public:
    std::vector<int> counts;
    int deliver_at = -1;  // count at which to push `key`
    KeyEvent key{'k', 0x25};
    void on_keyboard_idle(Machine& m, int n) override {
        counts.push_back(n);
        if (n == deliver_at) m.keyboard().push(key);
    }
};

// AH selects the service: 0x01 polls and 0x00 reads; the registers are returned as the interrupt
// left them.
Registers keyboard(Machine& m, uint16_t ax) {
    Registers r;
    r.ax = ax;
    m.interrupt(keyboard_interrupt, r);
    return r;
}

// Three empty polls count 1, 2, 3; a video call, a write to segment 0xB000 and a write to the mode
// control port each restart the count, so each following poll reports 1.
TEST(KeyboardService, EmptyAnswersCountUpAndOtherServicesRestartTheCount) {
    Machine m;
    Recorder host;
    m.set_host(&host);
    EXPECT_TRUE(keyboard(m, 0x0100).zero_flag);
    EXPECT_TRUE(keyboard(m, 0x0100).zero_flag);
    EXPECT_TRUE(keyboard(m, 0x0100).zero_flag);
    Registers state;
    state.ax = 0x0F00;
    m.interrupt(video_interrupt, state);
    EXPECT_TRUE(keyboard(m, 0x0100).zero_flag);
    m.write_memory(0xB000, 0, 1);
    EXPECT_TRUE(keyboard(m, 0x0100).zero_flag);
    m.out_port(mode_control_port, 0x0A);
    EXPECT_TRUE(keyboard(m, 0x0100).zero_flag);
    EXPECT_EQ(host.counts, (std::vector<int>{1, 2, 3, 1, 1, 1}));
}

TEST(KeyboardService, KeyWaitingIsReportedAndStaysQueued) {
    Machine m;
    m.keyboard().push({'a', 0x1E});
    const Registers r = keyboard(m, 0x0100);
    EXPECT_FALSE(r.zero_flag);
    // AH holds the scan code 0x1E and AL the character 0x61.
    EXPECT_EQ(r.ax, 0x1E61);
    // A poll only looks, leaving the key queued; the read with AH = 0 removes it.
    EXPECT_EQ(m.keyboard().size(), 1u);
    EXPECT_EQ(keyboard(m, 0x0000).ax, 0x1E61);
    EXPECT_TRUE(m.keyboard().empty());
}

TEST(KeyboardService, AKeyDeliveredByTheHookIsAnsweredAtOnce) {
    Machine m;
    Recorder host;
    host.deliver_at = 2;
    m.set_host(&host);
    EXPECT_TRUE(keyboard(m, 0x0100).zero_flag);
    const Registers r = keyboard(m, 0x0100);
    EXPECT_FALSE(r.zero_flag);
    EXPECT_EQ(r.al(), 'k');
    EXPECT_EQ(keyboard(m, 0x0000).ah(), 0x25);
    EXPECT_TRUE(keyboard(m, 0x0100).zero_flag);
    EXPECT_EQ(host.counts, (std::vector<int>{1, 2, 1}));  // removing the key restarted the count
}

TEST(KeyboardService, ReadKeyBlocksThroughTheHookUntilAKeyArrives) {
    Machine m;
    Recorder host;
    host.deliver_at = 5;
    m.set_host(&host);
    // The read keeps calling the hook, with counts 1 to 5, until the key pushed at 5 ends the
    // wait.
    const Registers r = keyboard(m, 0x0000);
    EXPECT_EQ(r.al(), 'k');
    EXPECT_EQ(host.counts, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(KeyboardService, WithoutAHostAWaitEndsWithHostQuit) {
    Machine m;
    // With no host nothing can deliver a key, so a blocking read ends with HostQuit instead of
    // waiting forever.
    EXPECT_THROW(keyboard(m, 0x0000), HostQuit);
    EXPECT_NO_THROW(keyboard(m, 0x0100));  // a single poll is fine
}

TEST(KeyboardQueue, HoldsFifteenKeysInOrder) {
    KeyboardQueue q;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(q.push({static_cast<uint8_t>('a' + i), 0}));
    // The sixteenth push fails; after draining, pushing works again, so the storage is reused.
    EXPECT_FALSE(q.push({'z', 0}));
    for (int i = 0; i < 15; ++i) EXPECT_EQ(q.pop().character, 'a' + i);
    EXPECT_TRUE(q.empty());
    EXPECT_TRUE(q.push({'z', 0}));
    EXPECT_EQ(q.front().character, 'z');
}

}  // namespace
}  // namespace skelmar
