#pragma once

#include <QLabel>

// A result shown in a label rather than in a text field: the user cannot type into it and Tab
// never reaches it. For assistive technology it is named by the label that names it (set its
// accessible name) and offers the result itself as its text contents, as a result field does.
class ResultLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ResultLabel(QWidget *parent = nullptr);

    // Shows `text` as the result; an empty text shows none.
    void setResult(const QString &text);
};
