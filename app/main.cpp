/*
 * Parses the command line, returns 2 if it is bad, prints help or version, or else hands over to
 * the frame loop.
 */
#include <iostream>

#include "app/App.h"
#include "app/Options.h"

#ifndef KELBRIN_VERSION
#define KELBRIN_VERSION "0.1.0"
#endif

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::cerr << "kelbrin-rail: " << error << "\n";
        return 2;
    }
    // Help wins when both are asked for.
    if (options.help) {
        std::cout << app::HelpText();
        return 0;
    }
    if (options.version) {
        std::cout << "kelbrin-rail " << KELBRIN_VERSION << "\n";
        return 0;
    }
    return app::Run(options);
}
