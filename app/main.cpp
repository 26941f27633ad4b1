#include <cstdio>

int main() {
    std::puts("Pitch Tycoon: the front end comes next.");
    return 0;
}
