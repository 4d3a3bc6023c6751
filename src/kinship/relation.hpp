#pragma once

namespace kinship {

// How an individual is related to the root of the relationship work file.
struct Relation {
    // Generation of the common ancestor relative to the root: 0 the root, -1 its parents, ...
    int commonGeneration = 0;
    // The individual's own generation relative to the root: negative older, positive younger.
    int ownGeneration = 0;
    friend bool operator==(Relation, Relation) = default;
};

} // namespace kinship
