/*
 * Passes the command line to RunApp and returns its result as exit status.
 */
#include "app/App.h"

int main(int argc, char** argv) { return fh::RunApp(argc, argv); }
