#pragma once
// The window loader creates the controls of a template by class name. The platform's control
// libraries register their classes here (the grid registers "AdvancedGrid").

#include <QString>
#include <QWidget>
#include <functional>

using ControlFactory = std::function<QWidget*(QWidget* parent)>;

// Makes the loader create widgets of the class name with the factory. A later registration of the
// same name replaces the earlier one.
void RegisterControlClass(const QString& className, ControlFactory factory);
