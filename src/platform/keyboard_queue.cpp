/*
 * Ring of capacity keys: head_ indexes the oldest, count_ the number held, and push writes at
 * (head_ + count_) mod capacity.
 */
#include "platform/keyboard_queue.hpp"

namespace skelmar {

bool KeyboardQueue::push(KeyEvent key) {
    if (count_ == capacity) return false;
    keys_[(head_ + count_) % capacity] = key;
    ++count_;
    return true;
}

KeyEvent KeyboardQueue::pop() {
    KeyEvent key = keys_[head_];
    head_ = (head_ + 1) % capacity;
    --count_;
    return key;
}

}  // namespace skelmar
