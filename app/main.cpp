// zarvo-run: the game's executable. Everything it does lives in the app library (GameApp).

#include "app/CommandLine.h"
#include "app/GameApp.h"

#include <cstdio>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    return app::GameApp(*parsed.options).Run();
}
