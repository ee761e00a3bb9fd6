#pragma once

#include <QListWidget>

// The list of a wizard's steps shown beside every page: one entry per step with its
// caption and comment, the page's own step highlighted. It only shows; it takes no input.
class TStepImage : public QListWidget {
    Q_OBJECT
public:
    explicit TStepImage(QWidget* parent = nullptr);

    void Clear();
    void AddItem(const QString& caption, const QString& comment);
    void Highlight(int index);
    int HighlightedIndex() const { return FHighlighted; }
    QString Caption(int index) const;
    QString Comment(int index) const;

private:
    int FHighlighted = -1;
};
