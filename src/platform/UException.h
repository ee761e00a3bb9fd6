#pragma once

#include <QString>
#include <exception>
#include <string>

// The one error type of the program: an English message meant for the user or the log.
// Subsystems derive their own kinds from it when callers need to tell them apart.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toStdString()) {}

    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};
