// The runtime scene of the view benchmarks: cone shapes in groups of 100
// under Transforms 100 units apart along x.
#pragma once

#include "base/Points.h"
#include "runtime/FullPScope.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"

inline void addConeRows(vrml::FullPScope* top, int shapes)
{
    constexpr int kShapesPerTransform = 100;
    for (int made = 0; made < shapes; made += kShapesPerTransform) {
        vrml::PNode* transform = top->createNode(L"Transform");
        transform->getField(L"translation")->setVec3(qwk::Point3D(made, 0, 0));
        vrml::PField* children = transform->getField(L"children");
        for (int i = 0; i < kShapesPerTransform && made + i < shapes; ++i)
            children->appendNewNode(L"Shape")->getField(L"geometry")->createNode(L"Cone");
    }
}
