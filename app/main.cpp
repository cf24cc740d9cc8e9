#include "Program.h"

int main(int argc, char** argv)
{
    return kippamoo::app::runKippamoo(argc, argv);
}
