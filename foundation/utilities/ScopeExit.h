#pragma once

#include <utility>

/// Runs a function when the scope ends, also when a script's error ends it.
template <class Function>
class ScopeExit {
public:
    explicit ScopeExit(Function function) : _function(std::move(function)) {}
    ScopeExit(const ScopeExit&) = delete;
    ~ScopeExit() { _function(); }

private:
    Function _function;
};
