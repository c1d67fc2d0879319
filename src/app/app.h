// The program: command line, then a windowed or headless run.
#pragma once

namespace brack {
int run_app(int argc, char** argv);
}
