#include "cli/PasswordInput.h"

#include "common/PasswordMemory.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// One line from standard input, without its line end; false when the input ended
// before anything, even an empty line, was read.
bool readLine(std::string& line)
{
    line.reserve(256); // room for any password, so growing leaves no copy behind
    char c = 0;
    bool readAny = false;
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        readAny = true;
        if (c == '\n')
            break;
        line.push_back(c);
    }
    c = 0;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return readAny;
}

std::string askHidden(const char* prompt)
{
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios hidden = saved;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    std::string line;
    readLine(line);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fputs("\n", stderr);
    return line;
}

// The password as a QString, the bytes it was read into wiped.
QString handedOver(std::string& password)
{
    if (password.empty())
        throw std::runtime_error("a senha não pode ficar vazia");
    QString result = QString::fromStdString(password);
    PasswordMemory::wipe(password);
    return result;
}

} // namespace

QString readNewPassword()
{
    std::string password;
    if (isatty(STDIN_FILENO)) {
        password = askHidden("Senha: ");
        std::string again = askHidden("Repita a senha: ");
        const bool same = again == password;
        PasswordMemory::wipe(again);
        if (!same) {
            PasswordMemory::wipe(password);
            throw std::runtime_error("as duas senhas digitadas são diferentes");
        }
    } else if (!readLine(password)) {
        throw std::runtime_error("nenhuma senha foi lida da entrada padrão");
    }
    return handedOver(password);
}

QString readPassword(const char* prompt)
{
    std::string password;
    if (isatty(STDIN_FILENO))
        password = askHidden(prompt);
    else if (!readLine(password))
        throw std::runtime_error("nenhuma senha foi lida da entrada padrão");
    return handedOver(password);
}
