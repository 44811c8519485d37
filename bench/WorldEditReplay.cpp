// world_edit_replay SEED STEPS [--log] [--preview=N]: drives the scene
// document with STEPS random edits, undos, redos and viewpoint bindings from
// SEED, and after each compares the running world with a fresh build of the
// document (the runtime test's property run, for long runs and for replaying
// a seed it reported). Prints the first difference, with seed and step, and
// exits 1; exits 0 when every step matched. --log prints every step as it
// runs and, at a failure, both worlds' texts and the document. --preview=N
// makes every Nth step a round trip through preview mode, after which the
// preview world must be empty.
#include "tests/runtime/WorldFollowsEdits.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    bool log = false;
    long previewEvery = 0;
    bool known = argc >= 3;
    char* end = nullptr;
    for (int i = 3; i < argc && known; ++i) {
        if (std::strcmp(argv[i], "--log") == 0) {
            log = true;
        } else if (std::strncmp(argv[i], "--preview=", 10) == 0) {
            previewEvery = std::strtol(argv[i] + 10, &end, 10);
            known = *end == '\0' && previewEvery > 0;
        } else {
            known = false;
        }
    }
    if (!known) {
        std::fprintf(stderr, "usage: world_edit_replay SEED STEPS [--log] [--preview=N]\n");
        return 2;
    }
    const unsigned long seed = std::strtoul(argv[1], &end, 10);
    if (*end != '\0') {
        std::fprintf(stderr, "world_edit_replay: SEED must be a number\n");
        return 2;
    }
    const long steps = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || steps < 0) {
        std::fprintf(stderr, "world_edit_replay: STEPS must be a number from 0 on\n");
        return 2;
    }
    qwk::PWorldTime::setSource(&vrml::editprop::steppingClock);
    const auto started = std::chrono::steady_clock::now();
    const vrml::editprop::RunResult result =
        vrml::editprop::runEdits(static_cast<uint32_t>(seed), static_cast<int>(steps),
                                 log ? std::function<void(const std::string&)>([](const std::string& line) {
                                     std::printf("%s\n", line.c_str());
                                     std::fflush(stdout);
                                 })
                                     : nullptr,
                                 static_cast<int>(previewEvery));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    qwk::PWorldTime::setSource(nullptr);
    if (!result.failure.empty()) {
        std::printf("%s\n", result.failure.c_str());
        if (log) {
            for (const auto& [title, lines] :
                 {std::pair{"running world", &result.running}, std::pair{"fresh build", &result.fresh}}) {
                std::printf("---- %s\n", title);
                for (const std::string& line : *lines)
                    std::printf("%s\n", line.c_str());
            }
            std::printf("---- document\n%s\n", result.document.c_str());
        }
        return 1;
    }
    std::printf("seed %lu: %d steps matched a fresh build (%.1f s)\n", seed, result.steps, seconds);
    return 0;
}
