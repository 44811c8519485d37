// The grid's column header: paints its own items (image, title in blue)
// between etched separators, over the button-face colour.
#pragma once

#include <QColor>
#include <QHeaderView>
#include <QPixmap>
#include <vector>

class CtrlHeader : public QHeaderView {
    Q_OBJECT

  public:
    // What drawItem receives of one item.
    struct Item {
        QString title;
        int image = 0; // index into the image list; 0 shows none
        Qt::Alignment format = Qt::AlignLeft;
    };

    static constexpr int kSpacing = 6; // between an item's image and its title
    static constexpr int kMaxTitleChars = 159;

    explicit CtrlHeader(QWidget* parent = nullptr);

    // The header's images; their size is taken from the first one.
    void setImageList(std::vector<QPixmap> images);
    void setItemImage(int section, int image);
    int spacing() const { return kSpacing; }

    // Draws one item into rect (already narrowed by the spacing).
    virtual void drawItem(QPainter& painter, QRect rect, const Item& item) const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

  private:
    void readColors();

    std::vector<QPixmap> m_images;
    std::vector<int> m_itemImages;
    QSize m_imageSize;
    QColor m_light3D;
    QColor m_shadow3D;
    QColor m_buttonFace;
    QColor m_buttonText;
};
