/*
 * Builds an indented XML document as one string, beginning with the declaration line. Open writes
 * a start tag and pushes its name on a stack, and Close pops the newest name to write its end tag,
 * so each Close needs an earlier Open. Every line is indented two spaces per element still open.
 * Leaf values and attribute values go through Escape, while element names and comment text are
 * written as given.
 */
#pragma once
// A small writer of indented XML text: the generated scenario files are read and edited by
// players, so they are laid out like the hand-written ones.

#include <string>
#include <utility>
#include <vector>

class XmlText {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    XmlText() { text_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }

    void Open(const std::string& name, const Attributes& attributes = {}) {
        indent();
        text_ += "<" + name + attributesText(attributes) + ">\n";
        open_.push_back(name);
    }
    void Close() {
        std::string name = open_.back();
        // Popping before indent puts the end tag at the same depth as its start tag, so a tag
        // opened at depth 2 closes at depth 2.
        open_.pop_back();
        indent();
        text_ += "</" + name + ">\n";
    }
    void Leaf(const std::string& name, const std::string& value, const Attributes& attributes = {}) {
        indent();
        text_ += "<" + name + attributesText(attributes) + ">" + Escape(value) + "</" + name + ">\n";
    }
    void Empty(const std::string& name, const Attributes& attributes) {
        indent();
        text_ += "<" + name + attributesText(attributes) + "/>\n";
    }
    void Comment(const std::string& text) {
        indent();
        text_ += "<!-- " + text + " -->\n";
    }
    const std::string& Text() const { return text_; }

    // Replaces &, <, > and the double quote with entity references, so a<b becomes a&lt;b; all
    // other characters, apostrophes included, are copied unchanged.
    static std::string Escape(const std::string& value) {
        std::string out;
        for (char c : value) {
            switch (c) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '"': out += "&quot;"; break;
                default: out += c;
            }
        }
        return out;
    }

private:
    void indent() { text_.append(open_.size() * 2, ' '); }
    static std::string attributesText(const Attributes& attributes) {
        std::string out;
        for (const auto& [name, value] : attributes) out += " " + name + "=\"" + Escape(value) + "\"";
        return out;
    }

    std::string text_;
    std::vector<std::string> open_;
};
