#pragma once

#include <QString>

// Shows a message to the user or asks a yes/no question. The window mode installs one that
// opens modal windows; the command-line mode uses TConsolePrompt, since nobody can answer a
// window there.
class TMessagePrompt {
public:
    virtual ~TMessagePrompt() = default;
    virtual void ShowError(const QString& message) = 0;
    virtual void ShowInfo(const QString& message) = 0;
    // True when the user answers yes.
    virtual bool Confirm(const QString& question) = 0;
};

// Writes messages to standard error and answers every question with no.
class TConsolePrompt : public TMessagePrompt {
public:
    void ShowError(const QString& message) override;
    void ShowInfo(const QString& message) override;
    bool Confirm(const QString& question) override;
};
