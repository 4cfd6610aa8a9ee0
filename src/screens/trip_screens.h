#pragma once

#include <string>

// What a trip away from town shows besides its fights and the store.

struct EnemiesAppear {};

struct GateTried {};

// The hero is strong enough: the barrier falls.
struct GateOpens {};

// The barrier holds: how far the hero is from the gate's demands.
struct GateRepels {
    int distance;
    int level;
};

// The ending, typed line by line.
struct EndingPlays {};
