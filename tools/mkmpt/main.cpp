// mkmpt: writes a navigation-mesh file from a text triangle list (see MptBuilder.h), or a
// grid triangle list for benchmarks and tests.
//   mkmpt [--leaf N] IN.txt OUT.mpt
//   mkmpt --grid COLS ROWS SIZE [--holes] [--version V] OUT.txt
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/mkmpt/MptBuilder.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 5 && args[0] == "--grid") {
        bool holes = false;
        int version = 1;
        // Options sit between the three numbers and the output path, so the scan starts at 4 and
        // stops before the last argument.
        for (size_t i = 4; i + 1 < args.size(); ++i) {
            // A version value must also come before the path: in "--grid 4 4 10 --version
            // out.txt", i + 2 is 6 of 6 arguments, so version stays 1.
            if (args[i] == "--holes") holes = true;
            else if (args[i] == "--version" && i + 2 < args.size()) version = std::atoi(args[++i].c_str());
        }
        std::ofstream out(args.back());
        out << mkmpt::gridText(std::atoi(args[1].c_str()), std::atoi(args[2].c_str()), std::atoi(args[3].c_str()),
                               holes, version);
        // A failed open also makes the insertion above do nothing, so this one test covers it.
        if (!out) {
            std::cerr << "mkmpt: cannot write " << args.back() << "\n";
            return 1;
        }
        return 0;
    }
    int leaf = 8;
    // Dropping the two option arguments leaves IN and OUT at indexes 0 and 1, as without --leaf.
    if (args.size() == 4 && args[0] == "--leaf") {
        leaf = std::atoi(args[1].c_str());
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) {
        std::cerr << "usage: mkmpt [--leaf N] IN.txt OUT.mpt | mkmpt --grid COLS ROWS SIZE [--holes] [--version V] OUT.txt\n";
        return 2;
    }
    std::ifstream in(args[0]);
    if (!in) {
        std::cerr << "mkmpt: cannot read " << args[0] << "\n";
        return 1;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    mkmpt::Source src;
    std::string error;
    std::vector<uint8_t> bytes;
    // Building runs only after a successful parse, and both report through the same error string.
    if (!mkmpt::parseText(text, src, error) || !mkmpt::build(src, bytes, error, leaf)) {
        std::cerr << "mkmpt: " << args[0] << ": " << error << "\n";
        return 1;
    }
    // Opened only after the build succeeds, so bad input leaves an existing output file untouched.
    std::ofstream out(args[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "mkmpt: cannot write " << args[1] << "\n";
        return 1;
    }
    return 0;
}
