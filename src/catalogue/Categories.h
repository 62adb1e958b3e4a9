// The twelve quantity categories in the order the load tests their buttons, each with
// its caption, unit catalogue file and saved-selection file (bare names, relative to the
// working directory).
#pragma once

#include <array>

struct Category
{
    const char *caption;
    const char *catalogueFile;
    const char *selectionFile;
};

inline constexpr int CategoryCount = 12;

inline constexpr std::array<Category, CategoryCount> Categories{{
    {"Distance", "DISTANCE.txt", "view_DISTANCE.txt"},
    {"Time", "TIME.txt", "view_TIME.txt"},
    {"Velocity", "VELOCITY.txt", "view_VELOCITY.txt"},
    {"Acceleration", "ACCELERATION.txt", "view_ACCELERATION.txt"},
    {"Mass", "MASS.txt", "view_MASS.txt"},
    {"Energy", "ENERGY.txt", "view_ENERGY.txt"},
    {"Force", "FORCE.txt", "view_FORCE.txt"},
    {"Area", "AREA.txt", "view_AREA.txt"},
    {"Volume", "VOLUME.txt", "view_VOLUME.txt"},
    {"Density", "DENSITY.txt", "view_DENSITY.txt"},
    {"Power", "POWER.txt", "view_POWER.txt"},
    {"Pressure", "PRESSURE.txt", "view_PRESSURE.txt"},
}};
