#include "widgets/PictureFile.h"

#include "common/Dialogs.h"
#include "data/dataset/ClientDataSet.h"
#include "widgets/DataActions.h"

#include <QFile>
#include <QFileInfo>

namespace ui {

bool loadPicture(db::ClientDataSet* rows, const QString& field)
{
    const QString path = Dialogs::current().openPictureName(QStringLiteral("Escolha a foto"));
    if (path.isEmpty())
        return false;
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (file.size() > largestPicture) {
        Dialogs::current().information(
            QStringLiteral("A foto %1 tem mais de 16 MB e não pode ser guardada.\nEscolha um arquivo menor.")
                .arg(name));
        return false;
    }
    const auto unreadable = [&] {
        Dialogs::current().information(
            QStringLiteral("Não foi possível ler o arquivo %1:\n%2").arg(name, file.errorString()));
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return unreadable();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable();
    return guarded([&] { rows->setValue(field, bytes); });
}

} // namespace ui
