// large_scene_files FOLDER [MB]: writes the benchmarks' node-heavy,
// array-heavy and mixed scenes as X3D classic files (100 MB each by default)
// into the folder, for timing the converter on them.
#include "bench/scene/LargeScenes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: large_scene_files FOLDER [MB]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const long megabytes = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 100;
    if (megabytes <= 0) {
        std::fprintf(stderr, "large_scene_files: MB must be a positive number\n");
        return 2;
    }
    const size_t bytes = static_cast<size_t>(megabytes) * 1000 * 1000;
    const struct {
        const char* name;
        largescenes::Shape shape;
    } shapes[] = {{"nodes", largescenes::Shape::NodeHeavy},
                  {"arrays", largescenes::Shape::ArrayHeavy},
                  {"mixed", largescenes::Shape::Mixed}};
    for (const auto& entry : shapes) {
        const std::string path = folder + "/" + entry.name + ".x3dv";
        const std::string text = largescenes::sceneOfShape(entry.shape, bytes).text;
        std::ofstream out(path, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) {
            std::fprintf(stderr, "large_scene_files: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
