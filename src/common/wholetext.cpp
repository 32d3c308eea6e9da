#include "common/wholetext.h"

#include <QLineEdit>
#include <QTimer>
#include <QValidator>

namespace wholetext {

namespace {

// Qt's field undoes any change its validator finds invalid. The field's own limit is set one
// above ours, so that a text that Qt would cut reaches the validator still too long.
class WholeText final : public QValidator
{
public:
    WholeText(QLineEdit *field, std::function<void()> refused)
        : QValidator(field), refused_(std::move(refused))
    {
    }

    State validate(QString &text, int &) const override
    {
        if (text.size() <= maxLength)
            return Acceptable;
        if (!pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                refused_();
            });
        }
        return Invalid;
    }

private:
    std::function<void()> refused_;
    mutable bool pending_ = false;
};

} // namespace

void refuseCutTexts(QLineEdit *field, std::function<void()> refused)
{
    field->setMaxLength(maxLength + 1);
    field->setValidator(new WholeText(field, std::move(refused)));
}

} // namespace wholetext
