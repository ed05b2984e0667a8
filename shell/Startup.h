#pragma once

#include <QString>

#include <memory>

class TDM;

// Creates the data module with the settings of config.ini beside the program: it
// connects and opens the standing datasets. On failure `failure` receives the reason in
// a sentence for the clerk and the result is null.
std::unique_ptr<TDM> createDataModule(QString& failure);
