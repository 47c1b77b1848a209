#pragma once

#include <QMdiArea>
#include <QPixmap>

// The child window area of the main window with its background picture,
// centred.
class TMdiClient : public QMdiArea {
public:
    explicit TMdiClient(QWidget* parent = nullptr);

    // A null pixmap shows no picture.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

    // The picture built into the program.
    static QPixmap BuiltInPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};
