#pragma once
// A field of the level controller that lives in the turn of the board being played: reading and
// writing it reads and writes that turn (or the controller's spare turn while no board stands),
// so callers keep writing `lm->moveID += 1` while the board owns the state.
#include "match3/blocks/Turn.h"

namespace Glintfield::Scripts::Core {

class LevelManager;

template <class T>
class TurnField {
public:
    using Member = T Blocks::Turn::*;
    TurnField(const LevelManager* owner, Member member) : owner_(owner), member_(member) {}
    TurnField(const TurnField&) = delete;
    TurnField& operator=(const TurnField& other) { return *this = static_cast<const T&>(other.get()); }

    T& get() const;
    operator T&() const { return get(); }  // NOLINT: reads as the field it stands for
    TurnField& operator=(const T& value) {
        get() = value;
        return *this;
    }
    TurnField& operator+=(const T& value) {
        get() += value;
        return *this;
    }
    TurnField& operator-=(const T& value) {
        get() -= value;
        return *this;
    }
    T& operator++() { return ++get(); }
    T operator++(int) { return get()++; }
    T* operator->() const { return &get(); }

private:
    const LevelManager* owner_;
    Member member_;
};

}  // namespace Glintfield::Scripts::Core
