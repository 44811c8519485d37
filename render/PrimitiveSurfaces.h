// The surfaces the frame pass builds for Box, Cone, Cylinder and Sphere
// records, one per distinct primitive: the records of a thousand equal
// spheres read one set of tables, and the renderer fills one set of buffers
// for them.
#pragma once

#include "geometry/BgGeom.h"

#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace vrml {

// One built surface. A record showing it, or the renderer drawing it, keeps it.
struct PrimitiveSurface {
    qwk::BgGeom geom;
};

class PrimitiveSurfaces {
  public:
    // All a surface is built from, and so all that tells two apart: the
    // record's kind, its sizes bit for bit (a box's x, y and z; a cone's or
    // a cylinder's height and radius; a sphere's radius), its parts and its
    // texturing.
    struct Key {
        static constexpr int kSide = 1;
        static constexpr int kTop = 2;
        static constexpr int kBottom = 4;

        int kind = 0;
        uint64_t sizes[3] = {};
        int parts = 0;
        bool textured = false;
        int units = 0;

        double size(int i) const { return std::bit_cast<double>(sizes[i]); }
        void setSize(int i, double size) { sizes[i] = std::bit_cast<uint64_t>(size); }
        bool has(int part) const { return (parts & part) != 0; }
        auto operator<=>(const Key&) const = default;
    };

    // The surface for key: the one a record still shows, else a new one that
    // build fills.
    std::shared_ptr<const PrimitiveSurface> surface(const Key& key,
                                                    const std::function<void(qwk::BgGeom&)>& build);
    // Surfaces some record still shows.
    size_t liveCount() const;

  private:
    // Forgets the surfaces nobody shows any more, once the table has grown.
    void sweep();

    std::map<Key, std::weak_ptr<const PrimitiveSurface>> surfaces_;
    size_t sweepAt_ = 64;
};

} // namespace vrml
