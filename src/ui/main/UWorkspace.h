#pragma once

class TFormManager;

// The main window's set of child windows, reached through its form manager.
class TWorkspace {
public:
    explicit TWorkspace(TFormManager& manager) : FFormManager(manager) {}
    TFormManager& FormManager() const { return FFormManager; }

private:
    TFormManager& FFormManager;
};
