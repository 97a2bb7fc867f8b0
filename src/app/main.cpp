// Process entry.
#include "app/ApplicationMain.h"

int main(int, char**) { return tessark::ApplicationMain::processEntry(tessark::ApplicationMain::defaultSteps()); }
