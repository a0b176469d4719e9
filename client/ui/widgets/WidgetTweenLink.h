#pragma once
// Installs the widget layer's answers into the tween engine (pool link, alpha, content,
// tweening flag, composite alpha steps); done when the first widget is made after the
// engine's state was reset.
class WidgetTweenLink {
public:
    static void ensureInstalled();
};
