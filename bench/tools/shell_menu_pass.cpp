// The menu-pass anchor: one main-menu turn the way a console game built on the shell
// does it, clearing with system("clear") and waiting with system("true") (a shell that
// returns at once stands in for "pause"), then showing the menu and reading the answer.
// Usage: bench_shell_menu_pass < answers (one number a line; 0 ends)

#include <cstdlib>
#include <iostream>
#include <string>

int main() {
    const std::string menu = "~~~ Main Menu ~~~ \n\n-- Current Character: Ann (Num): 1 / 1 --\n\n" +
                             std::string(30, '-') +
                             "\n\n- (1) Exploring\n- (2) Level Up\n- (3) Rest\n- (4) Character "
                             "Menu\n- (5) Create New Characters\n- (6) Save Game\n- (7) Load "
                             "Game\n- (8) Select Character\n- (0) Quit\n";
    int answer = 1;
    while (answer != 0) {
        std::cout << "Press any key to continue . . . \n" << std::flush;
        if (std::system("true") != 0 || std::system("clear") != 0) {
            return 1;
        }
        std::cout << menu << " - Choice: " << std::flush;
        if (!(std::cin >> answer)) {
            return 1;
        }
        std::cout << "---- Zaderovi Inn ----\n\nResting costs: 0\nCurrent Gold: 100\n\nHP: 35 / "
                     "35\n\n";
    }
    return 0;
}
