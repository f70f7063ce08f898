// The keyboard buffer: keys waiting to be read, oldest first.
#pragma once

#include <array>
#include <cstddef>

#include "platform/host_port.hpp"

namespace skelmar {

class KeyboardQueue {
public:
    // The PC keyboard buffer holds 15 keys; further keys are refused (the PC
    // beeps), which `push` reports by returning false.
    static constexpr std::size_t capacity = 15;

    bool push(KeyEvent key);
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    // The oldest key; only valid when not empty.
    KeyEvent front() const { return keys_[head_]; }
    // Removes and returns the oldest key; only valid when not empty.
    KeyEvent pop();
    void clear() { head_ = 0; count_ = 0; }

private:
    std::array<KeyEvent, capacity> keys_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace skelmar
