// Whether a triangle mesh is the closed, outward-facing surface of a solid. Only such a mesh can
// have its back faces culled without a visible change: from outside, every back face lies
// behind a front face of the same mesh.
#pragma once

#include "assets/vertex.hpp"

#include <vector>

// True when, with corners at equal positions taken as one (texture seams and hard edges split
// vertices that the surface shares), every edge of a triangle is walked once in each direction
// by exactly two triangles, and the enclosed volume is positive, so the triangles wind
// counter-clockwise seen from outside. Triangles without area (two corners at one position)
// draw nothing and are left out. An index list that is not whole triangles is not closed.
bool isClosedSurface(const std::vector<Vertex>& vertices, const std::vector<unsigned>& indices);
