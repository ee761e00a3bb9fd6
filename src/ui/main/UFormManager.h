#pragma once

// Creates and tracks the child windows of the main window.
class TFormManager {
public:
    virtual ~TFormManager() = default;
    virtual void ActivateChild(int index) = 0;
    virtual int ChildCount() const = 0;
    // False when a child refused to close (it is still busy).
    virtual bool CloseAll() = 0;
};
