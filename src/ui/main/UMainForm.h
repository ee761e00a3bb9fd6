#pragma once

#include <QMainWindow>

// The main window. Its menus, tool bars and child windows come with the database tools.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
};
