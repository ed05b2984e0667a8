#!/bin/sh
# Writes the manual page of quadrivio-admin from its own --help, so the two never
# differ: help-to-man.sh PROGRAM VERSION > quadrivio-admin.1
set -eu
program=$1
version=$2
printf '.TH QUADRIVIO-ADMIN 1 "" "quadrivio %s" "Comandos do QUADRIVIO"\n' "$version"
printf '.SH NOME\nquadrivio-admin \\- administração do banco de dados do QUADRIVIO pela linha de comando\n'
printf '.SH DESCRIÇÃO\n'
printf 'O texto abaixo é o que \\fBquadrivio\\-admin \\-\\-help\\fR mostra.\n'
printf '.PP\n.nf\n'
# Backslashes are the formatter's escapes; a line that starts with a dot or a quote
# would be read as one of its requests.
"$program" --help | sed -e 's/\\/\\e/g' -e "s/^\([.']\)/\\\\\&\1/" -e 's/-/\\-/g'
printf '.fi\n'
printf '.SH ARQUIVOS\n.TP\n.I /etc/quadrivio/config.ini\n'
printf 'a conexão com o banco de dados (também em /opt/quadrivio/config.ini, ao lado do programa)\n'
printf '.SH "VEJA TAMBÉM"\n\\fBjournalctl\\fR(1): \\fBjournalctl \\-t quadrivio\\fR mostra os registros do programa.\n'
