#pragma once

#include <QString>

class QWidget;

enum class MessageIcon { None, Information, Exclamation };

// The title of every message box.
inline const QString &messageTitle()
{
    static const QString title = QStringLiteral("Norvik");
    return title;
}

// Message texts are written with carriage returns and line feeds; each CR LF pair, lone CR and
// lone LF becomes one line break.
QString withLineBreaks(const QString &text);

// Modal message boxes titled messageTitle(), with `parent` as their window.
class MessageService
{
public:
    virtual ~MessageService() = default;
    // A box with one OK button. Returns when the user has pressed OK.
    virtual void show(QWidget *parent, const QString &text, MessageIcon icon) = 0;
    // A question with the buttons «Sì» and «No», «No» the default. True only for «Sì»; closing
    // the box without an answer counts as «No».
    virtual bool ask(QWidget *parent, const QString &text, MessageIcon icon) = 0;
};

class BoxMessageService final : public MessageService
{
public:
    void show(QWidget *parent, const QString &text, MessageIcon icon) override;
    bool ask(QWidget *parent, const QString &text, MessageIcon icon) override;
};
