#!/bin/sh
# Draws the department's placeholder pictures of the documents, at 10 pixels a
# millimetre, with ImageMagick (package imagemagick) and the Liberation fonts:
#
#   brasao.png         coat of arms, 30.7 x 29.9 mm
#   logo_educacao.png  the word Educação in coloured letters, 30.4 x 29.9 mm
#   timbre.png         letterhead banner, 182.3 x 31.2 mm (the vacancy list prints it at
#                      this, its own size)
#   cartao_contato.png strip of three contact cards, 189.7 x 56.6 mm (the contact card
#                      sheet prints five strips, 55 mm apart, at their own size)
#
# The documents print texts over parts of these boxes, and those parts stay blank:
# - the logo's upper left quarter (14 x 15.5 mm), where the municipal heading
#   "PREFEITURA MUNICIPAL DE TAQUARIM" runs on into the logo's box;
# - the banner's upper middle (x 50 to 124 mm, y 0 to 10.5 mm), where the lists print
#   their red titles;
# - the banner's lower middle (x 60 to 110 mm, from y 29 mm down), which the class list
#   stretches its banner over and prints its title just under;
# - each card from 19 mm to 52 mm down, where the sheet prints the name, the job and the
#   telephone; below 54.5 mm the strip is transparent, since the next strip covers it.
# Run it from anywhere; it rewrites the three files beside it.
set -eu
cd "$(dirname "$0")"

fonts=/usr/share/fonts/truetype/liberation2
bold=$fonts/LiberationSans-Bold.ttf
navy='#0b2a5b'
blue='#1f4e9c'
green='#2e8b3e'
yellow='#f4c430'
red='#c62828'
grey='#555555'

# Same pixels, same file: no time stamps, 10 pixels a millimetre.
save() {
    convert "$1" -depth 8 -units PixelsPerCentimeter -density 100 \
        -define png:exclude-chunks=date,time +set date:create +set date:modify "$2"
}

convert -size 307x299 xc:none \
    -fill "$blue" -stroke "$navy" -strokewidth 6 -draw 'polygon 32,20 275,20 275,178 153,282 32,178' \
    -stroke none -fill "$green" -draw 'rectangle 60,48 247,102' \
    -fill white -draw 'circle 153,75 153,61' \
    -fill "$yellow" -draw 'polygon 60,102 247,102 247,168 153,252 60,168' \
    -font "$bold" -fill "$navy" -pointsize 30 -gravity North -annotate +0+120 'TAQUARIM' \
    -gravity NorthWest -fill "$red" -draw 'polygon 8,256 299,256 289,292 18,292' \
    -font "$bold" -fill white -pointsize 19 -gravity North -annotate +0+263 'MUNICIPIO DE TAQUARIM' \
    /tmp/brasao.$$.png
save /tmp/brasao.$$.png brasao.png

# An open book in the upper right; the coloured word and the department's name below.
# Letters sit in cells 34 pixels apart, centred on the picture.
set --
x=-119
for letter_colour in "E:#e53935" "d:#fb8c00" "u:#fdd835" "c:#43a047" "a:#1e88e5" "ç:#8e24aa" "ã:#e53935" "o:#43a047"; do
    offset=$x
    [ "$x" -lt 0 ] || offset=+$x
    set -- "$@" -fill "${letter_colour#*:}" -annotate "$offset+168" "${letter_colour%%:*}"
    x=$((x + 34))
done
convert -size 304x299 xc:none \
    -fill "$blue" -draw 'polygon 166,58 226,70 226,150 166,138' \
    -fill "$green" -draw 'polygon 286,58 226,70 226,150 286,138' \
    -stroke white -strokewidth 3 \
    -draw 'line 176,80 216,88' -draw 'line 176,96 216,104' -draw 'line 176,112 216,120' \
    -draw 'line 236,88 276,80' -draw 'line 236,104 276,96' -draw 'line 236,120 276,112' \
    -stroke none -fill "$yellow" -draw 'polygon 222,28 230,28 230,66 226,74 222,66' \
    -font "$bold" -pointsize 54 -gravity North "$@" \
    -font "$bold" -fill "$grey" -pointsize 17 -annotate +0+248 'SECRETARIA MUNICIPAL' \
    /tmp/logo.$$.png
save /tmp/logo.$$.png logo_educacao.png

# The arms on the left, the logo on the right, the department's name in between from
# 13 mm down, under the lists' titles; the rule under the name ends 2.5 mm above the
# bottom edge, clear of the class list's title.
convert -size 1823x312 xc:none \
    \( brasao.png -resize 270x263 \) -geometry +24+26 -composite \
    \( logo_educacao.png -resize 290x285 \) -geometry +1510+14 -composite \
    -font "$bold" -gravity North \
    -fill "$navy" -pointsize 56 -annotate -31+122 'PREFEITURA MUNICIPAL DE TAQUARIM' \
    -fill "$navy" -pointsize 40 -annotate -31+190 'SECRETARIA MUNICIPAL DE EDUCAÇÃO' \
    -fill "$grey" -pointsize 28 -annotate -31+244 'Av. das Palmeiras, 150 - Centro - Taquarim' \
    -gravity NorthWest -fill "$blue" -draw 'rectangle 330,280 1430,286' \
    /tmp/timbre.$$.png
save /tmp/timbre.$$.png timbre.png

# Three cards 63.2 mm wide: the department's name and abbreviation on a blue heading,
# white below with a green rule at the foot.
set --
for left in 6 638 1270; do
    right=$((left + 620))
    centre=$((left + 310 - 948))
    offset=$centre
    [ "$centre" -lt 0 ] || offset=+$centre
    set -- "$@" \
        -fill white -stroke "$navy" -strokewidth 4 -draw "roundrectangle $left,6 $right,542 24,24" \
        -stroke none -fill "$blue" -draw "roundrectangle $((left + 2)),8 $((right - 2)),176 22,22" \
        -draw "rectangle $((left + 2)),120 $((right - 2)),176" \
        -fill "$green" -draw "rectangle $((left + 2)),525 $((right - 2)),533" \
        -fill white -pointsize 20 -annotate "$offset+22" 'PREFEITURA MUNICIPAL DE TAQUARIM' \
        -pointsize 27 -annotate "$offset+54" 'SECRETARIA MUNICIPAL DE EDUCAÇÃO' \
        -fill "$yellow" -pointsize 62 -annotate "$offset+94" 'SME'
done
convert -size 1897x566 xc:none -font "$bold" -gravity North "$@" /tmp/cartao.$$.png
save /tmp/cartao.$$.png cartao_contato.png

rm -f /tmp/brasao.$$.png /tmp/cartao.$$.png /tmp/logo.$$.png /tmp/timbre.$$.png
