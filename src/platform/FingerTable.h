#pragma once
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

namespace platform {

// The fingers down on touch screens, each under the touch point number it took when it
// landed: the lowest number not in use. Landing and lifting cost a logarithm of the
// fingers down, however many there are.
class FingerTable {
public:
    struct Key {
        SDL_TouchID device;
        SDL_FingerID finger;
        bool operator==(const Key& o) const { return device == o.device && finger == o.finger; }
    };
    struct Finger {
        int touchPointID = 0;
        double x = 0, y = 0;  // last place, in [0, 1] across the window
    };

    // The finger's entry, or null when it is not down.
    Finger* find(const Key& key);
    // Enters a finger that is not down yet at (x, y). A `watched` finger is one the system
    // reports down: `forgetLost` drops it once the system no longer does.
    Finger& land(const Key& key, double x, double y, bool watched);
    // Takes the finger out; its number is free again.
    void lift(const Key& key);
    // Lifts every watched finger for which `stillDown` says no, calling `lost` with each
    // before it goes.
    void forgetLost(const std::function<bool(const Key&)>& stillDown,
                    const std::function<void(const Finger&)>& lost);
    void clear();
    std::size_t size() const { return fingers_.size(); }

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<SDL_TouchID>()(k.device) * 31 + std::hash<SDL_FingerID>()(k.finger);
        }
    };

    std::unordered_map<Key, Finger, KeyHash> fingers_;
    // Numbers given before and free again; those from next_ on were never given.
    std::priority_queue<int, std::vector<int>, std::greater<int>> freeNumbers_;
    int next_ = 0;
    std::vector<Key> watched_;
};

}  // namespace platform
