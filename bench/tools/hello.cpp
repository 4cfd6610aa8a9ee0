// The start-up anchor: the least a C++ program built by the same compiler does.
#include <iostream>

int main() {
    std::cout << "hello\n";
    return 0;
}
