/*
 * Turns a horizontally laid out text into vertical columns and types texts out step by step.
 * DoVerticalText breaks the text into lines with HandleStringFormat and starts a routine that sets
 * a longer text on the graphic after each wait. Each line of that text becomes one column when
 * modifyMesh moves the generated character quads. The text is handled as UTF-16 inside, so that
 * surrogate pairs stay whole and indexes match those of the text generator.
 */
#include "ui/widgets/VerticalText.h"

#include <memory>
#include <vector>

#include "core/Utf16.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/WaitForSeconds.h"

namespace {
// The code points of a UTF-8 text, each as its own UTF-8 text.
std::vector<std::string> charactersOf(const std::string& s) {
    std::vector<std::string> out;
    const std::u16string u = Utf16::toUtf16(s);
    for (size_t i = 0; i < u.size(); ++i) {
        // A high surrogate takes the unit after it along, so a character outside the basic plane
        // stays one entry: four units holding "a", a pair and "b" give three entries.
        const size_t n = (u[i] >= 0xD800 && u[i] <= 0xDBFF && i + 1 < u.size()) ? 2 : 1;
        out.push_back(Utf16::toUtf8(u.substr(i, n)));
        i += n - 1;
    }
    return out;
}

bool counted(char16_t c) {
    return (c >= 0x4E00 && c <= 0x9FA5) || (c >= u'0' && c <= u'9') || c == 0xFF0C || c == 0x3002;
}

// Splits at any of the separators, dropping empty parts.
std::vector<std::string> split(const std::string& s, const std::string& seps) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        // Each character of seps separates by itself; "</" means "<" or "/", not the two in
        // sequence.
        if (seps.find(c) != std::string::npos) {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// One typing run: its state between waits. A step shows the next text, then waits.
struct TypingRun {
    std::vector<std::string> chars;
    float delay = 0;
    size_t next = 0;
    // Everything read so far, tags included; shownChars holds the same characters one by one, so
    // that runStart can index them.
    std::string shown;
    std::vector<std::string> shownChars;
    std::string run;
    bool inRun = false;
    // Number of ">" met in the current run; the second one ends the closing tag and with it the
    // run.
    int32_t closes = 0;
    // Index in shownChars of the "<" that opened the run, -1 when there is none.
    int32_t runStart = -1;
    // Opening tag, inner text and closing tag of a finished run whose inner text is still to be
    // typed.
    std::array<std::string, 3> pending;
    std::vector<std::string> innerChars;
    size_t typed = 0;  // characters of the pending inner text shown so far
    std::string before, partial;
    engine::WaitForSeconds wait;
};
}  // namespace

engine::Text* VerticalText::text() const {
    return sceneObject() ? sceneObject()->getComponent<engine::Text>().get() : nullptr;
}

std::string VerticalText::HandleStringFormat(const std::string& text, int32_t lineTextNum) {
    std::string out;
    int32_t count = 0;
    for (const std::string& ch : charactersOf(text)) {
        out += ch;
        const std::u16string u = Utf16::toUtf16(ch);
        // Other characters, such as Latin letters, are copied without counting. With lineTextNum
        // 2, "一a二b" becomes "一a二", a line feed, then "b".
        if (u.size() == 1 && counted(u[0])) ++count;
        if (count == lineTextNum) {
            out += "\n";
            count = 0;
        }
    }
    return out;
}

bool VerticalText::IsChineseOrNumber(const std::string& text) {
    const std::u16string u = Utf16::toUtf16(text);
    return u.size() == 1 && ((u[0] >= 0x4E00 && u[0] <= 0x9FA5) || (u[0] >= u'0' && u[0] <= u'9'));
}

std::array<std::string, 3> VerticalText::RichInfoExtractContent(const std::string& run) {
    // "<b>ab</b>" splits into "b>ab" and "b>". The second part gives "</b>"; the first is cut at
    // its ">" into "<b>" and "ab".
    const std::vector<std::string> parts = split(run, "</");
    std::array<std::string, 3> out;
    if (parts.size() > 1) out[2] = "</" + parts[1];
    if (!parts.empty()) {
        const size_t gt = parts[0].find('>');
        out[0] = "<" + parts[0].substr(0, gt) + ">";
        if (gt != std::string::npos) out[1] = parts[0].substr(gt + 1);
    }
    return out;
}

void VerticalText::DoVerticalText(const std::string& text, float delay, int32_t lineTextNum,
                                  const EndAction& endAction) {
    endAciton = endAction;
    content = HandleStringFormat(text, lineTextNum);
    auto r = std::make_shared<TypingRun>();
    r->chars = charactersOf(content);
    r->delay = delay;
    // The run keeps its own copies of the text and the end action, so a later call that replaces
    // the members does not change what this run shows or calls.
    const std::string whole = content;
    const EndAction end = endAction;
    startRoutine([this, r, whole, end]() {
        auto* graphic = this->text();
        if (r->wait.keepWaiting()) return true;
        auto pause = [&](const std::string& shownNow) {
            if (graphic) graphic->setText(shownNow);
            r->wait.restart(r->delay);
            return true;
        };
        // Tag characters are read without a wait; the loop goes on until a step has something to
        // show and pauses, or the text is used up. For "<b>ab</b>cd" the steps show "<b>a</b>",
        // "<b>ab</b>", then "<b>ab</b>cd".
        while (true) {
            if (r->typed < r->innerChars.size()) {
                r->partial += r->innerChars[r->typed++];
                const std::string shownNow = r->before + r->pending[0] + r->partial + r->pending[2];
                // The last inner character clears the run's state, so that plain typing resumes
                // and the next "<" can record its own start. The text to show was put together
                // above, before its parts are emptied.
                if (r->typed == r->innerChars.size()) {
                    r->runStart = -1;
                    r->run.clear();
                    r->pending = {};
                    r->innerChars.clear();
                    r->typed = 0;
                    r->partial.clear();
                }
                return pause(shownNow);
            }
            if (r->next >= r->chars.size()) break;
            const std::string& c = r->chars[r->next++];
            r->shown += c;
            r->shownChars.push_back(c);
            const auto index = static_cast<int32_t>(r->shownChars.size()) - 1;
            if (c == "<" || r->inRun) {
                if (r->runStart == -1 && c == "<") r->runStart = index;
                r->run += c;
                r->inRun = true;
                if (c == ">") ++r->closes;
                if (r->closes > 1) {
                    r->closes = 0;
                    r->inRun = false;
                    r->pending = RichInfoExtractContent(r->run);
                }
                continue;
            }
            // With no inner text pending this is a plain character. Otherwise it is the one just
            // after a run: it is already in shown, and the run's inner text is typed first, behind
            // the text that preceded the run.
            if (r->pending[1].empty()) return pause(r->shown);
            r->before.clear();
            for (int32_t i = 0; i < r->runStart && i < static_cast<int32_t>(r->shownChars.size()); ++i)
                r->before += r->shownChars[static_cast<size_t>(i)];
            r->innerChars = charactersOf(r->pending[1]);
            r->typed = 0;
            r->partial.clear();
        }
        // The whole text shows before the end action: a closing run or the character after
        // it would otherwise never be shown.
        if (graphic) graphic->setText(whole);
        if (end) {
            end();
            stopAllRoutines();
        }
        return false;
    });
}

void VerticalText::ImmediatelyShow() {
    // The runs stop first, so that none can write a partial text over the whole one.
    stopAllRoutines();
    if (auto* t = text()) t->setText(content);
    if (endAciton) endAciton();
}

void VerticalText::modifyMesh(engine::UIMesh& mesh) {
    auto* t = text();
    if (!t || mesh.vertices.empty()) return;
    if (!t->rectTransform()) return;
    const engine::Rect& rect = t->rectTransform()->rect();
    const int32_t f = t->fontSize();
    // These four members are results, overwritten on every pass; spacing is the setting to change.
    // At font size 20, width 200, height 100 and line spacing 1, the first column is centred at x
    // 90 and the next at 70, with rows at y 40, 19 and so on down.
    lineSpacing = t->lineSpacing() * static_cast<float>(f);
    textSpacing = spacing * static_cast<float>(f);
    xOffset = rect.width * 0.5f - static_cast<float>(f / 2);
    yOffset = rect.height * 0.5f - static_cast<float>(f / 2);

    // Quads of a plain mesh are 4 vertices; of a triangle list (an earlier effect) 6. Only
    // drawn characters have one: spaces, line feeds, tags and the low half of a pair none.
    const bool triangles = mesh.indices.size() == mesh.vertices.size();
    const size_t stride = triangles ? 6 : 4;
    const std::u16string u = Utf16::toUtf16(t->layoutText());
    // Maps each UTF-16 unit of the text to its quad in the mesh, -1 for units that draw nothing.
    std::vector<int32_t> quadOf(u.size(), -1);
    int32_t q = 0;
    bool inTag = false;
    for (size_t k = 0; k < u.size(); ++k) {
        const char16_t c = u[k];
        if (c == u'<') inTag = true;
        const bool drawn = !inTag && c != u' ' && c != u'\n' && !(c >= 0xDC00 && c <= 0xDFFF);
        // Cleared only after drawn is worked out, so the ">" itself still counts as part of the
        // tag.
        if (c == u'>') inTag = false;
        if (drawn) quadOf[k] = q++;
    }
    auto move = [&](size_t k, int32_t column, int32_t row) {
        if (k >= quadOf.size() || quadOf[k] < 0) return;
        const size_t first = static_cast<size_t>(quadOf[k]) * stride;
        // The mesh may hold fewer quads than the text has characters; those without one are passed
        // over.
        if (first + stride > mesh.vertices.size()) return;
        // Vertices 0 and 2 are taken as opposite corners in both layouts, so their midpoint is the
        // centre. Moving all vertices by the same offset keeps the glyph's size and shape.
        const engine::Vector3 centre = (mesh.vertices[first].position + mesh.vertices[first + 2].position) * 0.5f;
        const engine::Vector3 to{xOffset - static_cast<float>(column) * lineSpacing,
                                 yOffset - static_cast<float>(row) * textSpacing, 0};
        for (size_t j = first; j < first + stride; ++j) mesh.vertices[j].position = mesh.vertices[j].position - centre + to;
    };
    // A line ends before the line feed that closes it; the last one at the end of the text
    // (this generator's indexes count tags and line feeds, its visible count does not).
    const auto& lines = t->cachedTextGenerator().lines();
    for (size_t l = 0; l < lines.size(); ++l) {
        const int32_t s = lines[l].startCharIdx;
        // For "ab", a line feed and "cd" the lines start at 0 and 3: the first ends at 1, the
        // second at 4.
        const int32_t last = l + 1 < lines.size() ? lines[l + 1].startCharIdx - 2 : static_cast<int32_t>(u.size()) - 1;
        int32_t row = 0;
        bool skipping = false;
        for (int32_t k = s; k <= last && k >= 0 && static_cast<size_t>(k) < u.size(); ++k) {
            if (u[static_cast<size_t>(k)] == u'<') {
                skipping = true;
            } else if (u[static_cast<size_t>(k)] == u'>') {
                skipping = false;
            } else if (!skipping) {
                // The row advances even when there is no quad to move, so a space leaves a gap in
                // the column, while tags take no row.
                move(static_cast<size_t>(k), static_cast<int32_t>(l), row++);
            }
        }
    }
}
