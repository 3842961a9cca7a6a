#pragma once
// The ways to move from a node (Node::Step). Commands store them as plain integers.

enum StepDirection : int {
    kStepFather = 0,
    kStepFirstSon = 1,
    kStepLastSon = 2,
    kStepPreviousInTree = 3,   // pre-order; wraps from the root to the last node
    kStepNextInTree = 4,       // pre-order; wraps from the last node to the root
    kStepPreviousAlternative = 5,
    kStepNextAlternative = 6,  // the alternatives of a move before the continuation
    kStepPreviousLeaf = 7,
    kStepNextLeaf = 8,
    kStepBranchPointAbove = 9,
    kStepBranchPointBelow = 10,
    kStepTenBack = 11,
    kStepTenForward = 12,
    kStepPreviousSibling = 13,  // wraps from the first son to the last
    kStepNextSibling = 14,      // wraps from the last son to the first
    kStepMainLineDeparture = 15,
    kStepRoot = 16,
    kStepEndOfLine = 17,
    kStepEndOfMainLine = 18,
    kStepMainBranchAbove = 19,
    kStepNextChoiceBelow = 20,
    kStepMainLineCounterpart = 21,
};
