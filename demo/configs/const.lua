-- The constants table: the phone models with a screen notch, "model|top|bottom" in pixels.
return {
  liuhai_phone = { jsonvalue = { "NotchPhone 7|88|34", "DemoPhone 1|60|20" } },
}
