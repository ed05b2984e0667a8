#include "PasswordInput.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

std::string readLine()
{
    std::string line;
    if (!std::getline(std::cin, line) && line.empty())
        throw std::runtime_error("nenhuma senha foi lida da entrada padrão");
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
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
    std::getline(std::cin, line);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fputs("\n", stderr);
    return line;
}

} // namespace

QString readNewPassword()
{
    std::string password;
    if (isatty(STDIN_FILENO)) {
        password = askHidden("Senha: ");
        if (askHidden("Repita a senha: ") != password)
            throw std::runtime_error("as duas senhas digitadas são diferentes");
    } else {
        password = readLine();
    }
    if (password.empty())
        throw std::runtime_error("a senha não pode ficar vazia");
    return QString::fromStdString(password);
}
