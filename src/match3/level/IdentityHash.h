#pragma once
// An identity number that every construction and every copy draws afresh, so a copy of a record
// never shares its identity with the original.
#include <atomic>

namespace Glintfield::Scripts::Level {

class IdentityHash {
public:
    IdentityHash() : value_(Next()) {}
    IdentityHash(const IdentityHash&) : value_(Next()) {}
    IdentityHash& operator=(const IdentityHash&) { return *this; }  // keeps its own identity
    int value() const { return value_; }
    void Renew() { value_ = Next(); }

private:
    static int Next() {
        static std::atomic<int> counter{0};
        return ++counter;
    }
    int value_;
};

}  // namespace Glintfield::Scripts::Level
