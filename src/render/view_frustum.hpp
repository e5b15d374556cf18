// The six planes of what a camera sees, and whether a sphere can show on screen at all. The
// scene renderer skips drawables that cannot: a software rasteriser transforms every vertex it
// is given, seen or not.
#pragma once

#include "assets/bounding_sphere.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <array>

class ViewFrustum {
  public:
    // From the projection times the view matrix (GL clip conventions).
    explicit ViewFrustum(const glm::mat4& projectionView);

    // False only when the whole sphere lies outside one of the planes.
    bool mayShow(const BoundingSphere& sphere) const;

  private:
    std::array<glm::vec4, 6> planes_; // xyz: unit normal pointing inwards; w: offset
};
