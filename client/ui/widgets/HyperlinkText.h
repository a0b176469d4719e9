#pragma once
// The text graphic of labels. It reads a markup of underlines (<u>..</u>), links
// (<url=..>..</url>) and inline images ([0x01|..], [0x02|..], [0x03|..]) on top of the
// generator's own style tags, lays out the text the markup leaves, and writes the quads
// itself: letter spacing, a rake, a vertical gradient, a drop shadow, a typing cut-off,
// the link and underline boxes, underline bars and one image widget per placeholder.
//
// Positions are counted in the display sequence: the markup without its tags and line
// feeds, each image tag standing as one "#". Display character k owns vertex indices 4k to
// 4k + 3; a range keeps the vertex index of its first and last corner. Indices count
// UTF-16 units.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/EventSystem.h"
#include "engine/Rect.h"
#include "engine/Text.h"

class UIComponent;

class HyperlinkText : public engine::Text {
    ENGINE_COMPONENT(HyperlinkText)
public:
    static constexpr float kMaxEffectDistance = 300;
    /// Images a label places at most; further image tags stay literal.
    static constexpr size_t kMaxImages = 32;
    /// Sizes of an image are kept within this range (units).
    static constexpr int32_t kMinImageSize = 1, kMaxImageSize = 1024;

    enum EffectStyle { None = 0, shadow = 1, outline = 2 };
    enum class MatchType { None = 0, Emoji = 1, Sprite = 2, Texture = 3 };
    using VoidOnHrefClick = engine::Delegate<void(const std::string&)>;

    /// While active: marks the material for rebuild and has the font hold "*" at the
    /// graphic's size and style.
    void setMaterialDirty() override;

    struct UnderlineInfo {
        bool show = true;
        int32_t startIndex = -1, endIndex = -1;
        /// The box being grown during a rebuild (min and max corners).
        engine::Vector2 boundsMin, boundsMax;
        engine::Color32 color;
        std::vector<engine::Rect> boxes;
    };
    struct HrefInfo : UnderlineInfo {
        std::string url;
        std::string name;
    };
    struct EmojiInfo {
        MatchType type = MatchType::None;
        int32_t width = 0, height = 0;
        std::string atlasName, spriteName, imgUrl;
        engine::Vector3 pos;
    };
    /// One image tag read.
    struct MatchResult {
        MatchType type = MatchType::None;
        std::string title, spriteName, atlasName, imgUrl, linkUrl;
        int32_t height = 0, width = 0;
        /// Back to the empty result; the texts keep their storage for the next tag.
        void Reset() {
            type = MatchType::None;
            title.clear();
            spriteName.clear();
            atlasName.clear();
            imgUrl.clear();
            linkUrl.clear();
            height = width = 0;
        }
        /// Reads the tag's title and its "|" pieces (the first piece is the empty text
        /// before the first "|"); too few pieces or another title leave the type None.
        void Parse(const std::string& title, const std::string& params, int32_t fontSize);
    };

    /// Whether the markup patterns run compiled to machine code where that is available
    /// (on by default; benchmarks compare both).
    static void setRegexJit(bool on);

    void setText(const std::string& t) override;
    /// Parses if needed and answers the display sequence's length with its line feeds.
    int32_t showTextLen();
    int32_t lineCount() const { return _lineCount; }
    int32_t textShowIndex() const { return _textShowIndex; }
    void setTextShowIndex(int32_t idx);

    bool useGradientColor = false;
    engine::Color gradientTop() const { return _gradientTop; }
    engine::Color gradientBottom() const { return _gradientBottom; }
    void setGradientTop(const engine::Color& c);
    void setGradientBottom(const engine::Color& c);
    /// Top, top, bottom, bottom: the corner colours of a quad.
    const engine::Color32* gradientColors();
    /// Whether the gradient colours changed since the mesh last used them.
    bool gradientDirty() const { return !_bGradientCol; }
    float wordSpace = 0;
    EffectStyle effectStyle = None;
    engine::Color _shadowEffectColor = engine::Color::black();
    engine::Color shadowEffectColor() const { return _shadowEffectColor; }
    void setShadowEffectColor(const engine::Color& c) { _shadowEffectColor = c; }
    /// Every read clamps both axes to -300..300 and keeps the clamped value.
    engine::Vector2 shadowEffectDistance();
    /// Stores the offset as given (reads clamp it); a change rebuilds the mesh.
    void setShadowEffectDistance(engine::Vector2 d);
    void setShadowEffectDistance(float dx, float dy) { setShadowEffectDistance({dx, dy}); }
    float shadowEffectDistanceX();
    float shadowEffectDistanceY();
    void setEffectDistance(engine::Vector2 d) { setShadowEffectDistance(d); }
    float rakeRatio() const { return _rakeRatio; }
    void setRakeRatio(float degrees);
    /// The colour of underlines: the bottom gradient colour with the gradient on.
    engine::Color lineColor() const;

    /// Parses if needed; the generator's size of the output text, in units.
    float preferredWidth();
    float preferredHeight();

    VoidOnHrefClick onHrefClick;
    /// The url of the link under a screen point, or nothing.
    std::optional<std::string> getHrefStr(engine::Vector2 screenPoint, const engine::Camera* camera);
    /// Calls the link handler once with the url of the link under the event's position.
    void OnPointerClick(engine::PointerEventData* e);
    void setGray(bool) {}
    /// Empties the graphic for a pooled label (unless disposed).
    void clean();
    /// Once: releases the image widgets and every record.
    void dispose();
    bool isDisposed() const { return _bDispose; }

    // The last parse and rebuild, for the label and its checks.
    const std::optional<std::string>& pureText();
    const std::string& outputText();
    const std::vector<HrefInfo>& hrefs() { return parseIfNeeded(), _hrefs; }
    const std::vector<UnderlineInfo>& underlines() { return parseIfNeeded(), _underlines; }
    const std::vector<int32_t>& emojisKeys() { return parseIfNeeded(), _emojisKeys; }
    const std::map<int32_t, EmojiInfo>& emojis() { return parseIfNeeded(), _emojis; }
    const std::vector<std::shared_ptr<UIComponent>>& imgList() const { return _imgList; }
    /// Parses run so far (each text change parses at most once).
    int parseCount() const { return _parses; }

protected:
    void onPopulateMesh(engine::UIMesh& mesh) override;
    const std::string& layoutText() const override { return _outputText; }
    void onDestroy() override;

private:
    void parseIfNeeded();
    void parse();
    void drawUnderlines(engine::UIMesh& mesh, const engine::TextGenerationSettings& settings);
    void deriveLineStarts(const std::vector<engine::UIVertex>& verts, float ppu);
    /// The letter-spacing offset of a display character (units) and its line (-1 for none).
    float letterOffset(int32_t charIndex, int32_t& line) const;
    int32_t lineOf(int32_t charIndex) const;
    void scheduleImages();
    void createEmojiImage(float);
    void returnImages();
    void stopImageTimer();
    void clearParseState();

    engine::Color _gradientTop = engine::Color::white();
    engine::Color _gradientBottom = engine::Color::white();
    engine::Vector2 _shadowEffectDistance{1, -1};
    float _rakeRatio = 0;
    std::optional<std::string> _pureText;
    std::u16string _display;  // _pureText without line feeds, in UTF-16 units
    std::string _outputText;
    bool _bGradientCol = false;
    engine::Color32 _gradientColors[4];
    engine::UIVertex _tempVerts[4], _tempVerts1[4];
    std::shared_ptr<engine::SceneObject> _emojiRoot;
    bool _bAddImgTimer = false;
    bool _bParseText = false;
    bool _bDispose = false;
    bool _limitLogged = false;
    int32_t _lineCount = 1;
    int32_t _textShowIndex = -1;
    std::vector<HrefInfo> _hrefs;
    std::vector<UnderlineInfo> _underlines;
    std::vector<int32_t> _emojisKeys;
    std::map<int32_t, EmojiInfo> _emojis;
    std::vector<std::shared_ptr<UIComponent>> _imgList;
    std::map<int32_t, float> _linesStartXDic;
    std::vector<int32_t> _lineStarts;
    MatchResult _matchResult;
    std::u16string _builder;
    // The texts a parse works on, kept so that a parse allocates nothing for them.
    std::u16string _richBuf, _plainBuf, _quadBuf;
    engine::TextGenerator _underscore;
    struct UnderscoreKey {
        engine::TextGenerationSettings settings;
        const uint8_t* fontData = nullptr;
        size_t fontSize = 0;
        bool operator==(const UnderscoreKey&) const = default;
    };
    std::optional<UnderscoreKey> _underscoreKey;
    bool _underscoreOk = false;
    int _parses = 0;
};
