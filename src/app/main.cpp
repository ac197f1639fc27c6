// The wildscope executable: see App for the commands.
#include "app/App.h"

int main(int argc, char** argv) { return ws::App().run(argc, argv); }
