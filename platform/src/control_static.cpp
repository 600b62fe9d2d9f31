// Static texts, group boxes, pictures and the empty host windows of custom controls.
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "control.h"
#include "paint_internal.h"
#include "window_internal.h"

namespace platform::detail {

void StaticControl::Build(const ControlTemplate& t) {
    text_ = t.text;
    switch (t.kind) {
        case ControlKind::Static: {
            auto* label = new QLabel(QStringFromCp1251(t.text));
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);  // static texts break at word ends, as in Windows
            Qt::Alignment h = (t.flags & RS_CENTER) ? Qt::AlignHCenter
                              : (t.flags & RS_RIGHT) ? Qt::AlignRight
                                                     : Qt::AlignLeft;
            label->setAlignment(h | Qt::AlignTop);
            if (t.flags & RS_BORDER) label->setFrameShape(QFrame::Box);
            Attach(label);
            break;
        }
        case ControlKind::GroupBox: {
            Attach(new QGroupBox(QStringFromCp1251(t.text)));
            // A frame around other controls: below them, and clicks pass through it.
            QWidget* container = WidgetOf(hwnd_);
            container->lower();
            container->setAttribute(Qt::WA_TransparentForMouseEvents);
            break;
        }
        case ControlKind::Picture: {
            auto* label = new QLabel;
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (t.flags & RS_BORDER) label->setFrameShape(QFrame::Box);
            Attach(label);
            break;
        }
        case ControlKind::Custom:
        default:
            break;  // the window itself is the host
    }
}

void StaticControl::SetText(std::string_view cp1251) {
    text_ = std::string(cp1251);
    Control::SetText(cp1251);
    if (auto* label = qobject_cast<QLabel*>(widget_.data()); label && kind_ == ControlKind::Static)
        label->setText(QStringFromCp1251(cp1251));
    if (auto* box = qobject_cast<QGroupBox*>(widget_.data())) box->setTitle(QStringFromCp1251(cp1251));
}

std::string StaticControl::Text() const { return text_; }

void StaticControl::SetPicture(const CPicture& picture) {
    auto* label = qobject_cast<QLabel*>(widget_.data());
    if (!label || kind_ != ControlKind::Picture) return;
    if (picture.IsNull()) {
        label->clear();
        return;
    }
    label->setPixmap(QPixmap::fromImage(picture.Bitmap().impl().image));
    // A picture control without a size in its template takes the picture's.
    RECT r;
    GetWindowRect(hwnd_, &r);
    if (r.Width() == 0 || r.Height() == 0) {
        POINT p{r.left, r.top};
        ScreenToClient(dialogHwnd_, &p);
        MoveWindow(hwnd_, p.x, p.y, picture.Width(), picture.Height(), TRUE);
    }
}

}  // namespace platform::detail
