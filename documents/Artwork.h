#pragma once

#include <QImage>

// The department's pictures on its documents. Each comes with the program and can be
// replaced by a file of the same name in an "artwork" folder beside it.
namespace Artwork {

QImage coatOfArms(); // brasao.png
QImage logo();       // logo_educacao.png: the word Educação in coloured letters
QImage letterhead(); // timbre.png: the letterhead banner
// cartao_contato.png: a strip of three contact cards headed with the department's name
QImage contactCardStrip();

} // namespace Artwork
