// mkbundle <folder> <out.ab>: builds a bundle from a folder holding manifest.json.
#include <cstdio>
#include <string>

#include "tools/mkbundle/BundleBuilder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkbundle <folder> <out.ab>\n");
        return 2;
    }
    std::string error;
    if (!BundleBuilder::build(argv[1], argv[2], error)) {
        std::fprintf(stderr, "mkbundle: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
