/*
 * Looks up the layer's fixed phrases by enum value, either straight from a UTF-8 table or from a
 * copy of it converted to code page 1251 on first use.
 */
#include "kernel/layer_texts.h"

#include <array>
#include <string>

#include "kernel/codepage.h"
#include "kernel/no_destructor.h"

namespace win16::kernel {
namespace {

// Entries stand in the order of LayerText, whose value is the index: Retry is 4 and gives
// "Повтор". "Ошибка" is there twice because ErrorCaption (7) and IconError (10) each need an
// entry.
constexpr const char* kTexts[] = {
    "OK",
    "Отмена",
    "Да",
    "Нет",
    "Повтор",
    "Прервать",
    "Пропустить",
    "Ошибка",
    "Документ не напечатан",
    "Печать",
    "Ошибка",
    "Вопрос",
    "Предупреждение",
    "Информация",
    "такой файл уже есть",
    "это папка, а не файл",
    "это устройство, а не обычный файл",
    "это канал, а не обычный файл",
    "это символьная ссылка",
    "это не обычный файл",
    "нет такой папки",
    "нет прав на запись",
    "на диске нет места",
    "диск только для чтения",
    "слишком длинное имя",
    "файл больше допустимого размера",
    "часть пути не является папкой",
    "в этой папке нельзя создавать файлы",
    "нет доступа к папке",
    "превышена дисковая квота",
    "в пути петля из символьных ссылок",
    "открыто слишком много файлов",
    "файл занят системой",
    "файловая система не допускает такое имя",
    "ошибка ввода-вывода",
    "запись прервана",
    "ошибка записи",
    "Открыть",
    "Написать письмо",
};
constexpr std::size_t kCount = sizeof kTexts / sizeof kTexts[0];
// Compares only the count, so two swapped entries still compile; WriteMail has to stay the last
// enumerator.
static_assert(kCount == static_cast<std::size_t>(LayerText::WriteMail) + 1, "one text for every LayerText");

}  // namespace

const char* layerText(LayerText t) { return kTexts[static_cast<std::size_t>(t)]; }

const char* layerText1251(LayerText t) {
  // Filled once and never changed or destroyed, so the returned pointers stay valid even during
  // process exit.
  static NoDestructor<std::array<std::string, kCount>> converted([] {
    std::array<std::string, kCount> a;
    for (std::size_t i = 0; i < kCount; ++i) a[i] = cp::fromUtf8(kTexts[i]);
    return a;
  }());
  return (*converted)[static_cast<std::size_t>(t)].c_str();
}

}  // namespace win16::kernel
