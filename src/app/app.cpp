#include "app/app.h"

namespace brack {
int run_app(int, char**) { return 0; }
}
