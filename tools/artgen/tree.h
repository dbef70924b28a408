#pragma once

// The four pictures of the chapter and outline trees.

#include "paint.h"

namespace artgen {

enum class TreeNode {
    Section,  // a top-level section of the bank
    Group,    // a chapter group under a section
    Outline,  // a section of the exam outline
    Selected, // the selected node of the outline
};

Draw treeNode(TreeNode kind);

} // namespace artgen
