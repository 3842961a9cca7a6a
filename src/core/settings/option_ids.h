/*
 * Gives each setting the number by which the option functions find it, as in
 * CopyStringOption(kOptLanguageFile, option). The ids rise through the list without repeats, in
 * groups by subject. Many are used by name, but the clock presets, GTP engines, Go servers and
 * recent files are reached as a first id plus a slot, so those runs must stay unbroken and in slot
 * order. An option also has a text key, which OptionKey gives for an id and RegisterStringOption
 * takes along with it.
 */
#pragma once
// Option ids: every setting is read and written by these numbers. Ids not listed here
// (23, 25, 269, 311-315, 401-405, 439) are never registered.

constexpr int kOptionIdBound = 443;  // one more than the highest registered id


// Board and stone appearance
constexpr int kOptShowCoordSystem = 0;
constexpr int kOptShowCaption = 1;
constexpr int kOptStoneQuality = 2;
constexpr int kOptBoardQuality = 3;
constexpr int kOptBoardExtend = 4;
constexpr int kOptBoardColorHue = 5;
constexpr int kOptBoardColorSat = 6;
constexpr int kOptBoardColorVal = 7;
constexpr int kOptBlackStoneColor = 8;
constexpr int kOptWhiteStoneColor = 9;
constexpr int kOptStoneFlatness = 10;
constexpr int kOptStoneShadow = 11;

// Fonts of the board, the toolbar, the comment and the player texts
constexpr int kOptBoardFontFace = 12;
constexpr int kOptBoardFontSize = 13;
constexpr int kOptBoardFontWeight = 14;
constexpr int kOptBoardFontCharSet = 15;
constexpr int kOptToolbarFontSize = 16;
constexpr int kOptCommentFontSize = 17;
constexpr int kOptPlayerFontSize = 18;

// Books
constexpr int kOptBookFontSize = 19;
constexpr int kOptBookFontFace = 20;
constexpr int kOptBookNumColumns = 21;
constexpr int kOptBookSepia = 22;
// Ids 23 and 25 on either side of this one are holes, so the book options can't be walked as a
// plain run from 19 to 34. A loop over them needs the IsRegisteredOption test that
// ReloadGTPEngineOptions makes for each id.
constexpr int kOptBookCurrent = 24;
constexpr int kOptBookPositions = 26;
constexpr int kOptBookLanguages = 27;
constexpr int kOptLumerixVersion = 28;
constexpr int kOptBookAnnounced = 29;
constexpr int kOptBookSortStore = 30;
constexpr int kOptBookSortLibrary = 31;
constexpr int kOptBookListLanguage = 32;
constexpr int kOptBookGridView = 33;
constexpr int kOptBookUnderlineInline = 34;

// Display and behaviour switches of the document window
constexpr int kOptShowProblemAnswers = 35;
constexpr int kOptPageSelectNotesOnly = 36;
constexpr int kOptPlayerFontItalic = 37;
constexpr int kOptPlayerFontBold = 38;
constexpr int kOptTitleFontItalic = 39;
constexpr int kOptTitleFontBold = 40;
constexpr int kOptToolbarSize = 41;
constexpr int kOptUIScale = 42;
constexpr int kOptShowInlineDiagrams = 43;
constexpr int kOptShowFormatErrors = 44;
constexpr int kOptShowBookComments = 45;
constexpr int kOptBlackWhiteDiagrams = 46;
constexpr int kOptShowPlayerRank = 47;
constexpr int kOptShowWinner = 48;
constexpr int kOptShowMoveNumber = 49;
constexpr int kOptShowProperties = 50;
constexpr int kOptBeepAfterComputerMove = 51;
constexpr int kOptBeepAfterIGSMove = 52;
constexpr int kOptSoundEffects = 53;
constexpr int kOptSoundPlayMove = 54;
constexpr int kOptSoundReplayMove = 55;
constexpr int kOptMainLineComputerMove = 56;
constexpr int kOptSaveEachMove = 57;
constexpr int kOptShowPassResignDialog = 58;
constexpr int kOptShowZeroLibBlocks = 59;
constexpr int kOptShowColorblind = 60;
constexpr int kOptShowLookahead = 61;
constexpr int kOptResizePartialBoard = 62;
constexpr int kOptStartBranchesAt1 = 63;
constexpr int kOptMarkNotNumber = 64;
constexpr int kOptShowMarks = 65;
constexpr int kOptShowLabels = 66;
constexpr int kOptShowTerritory = 67;
constexpr int kOptShowKoPoint = 68;
constexpr int kOptCommentCleanup = 69;
constexpr int kOptCommentCleanupBRow = 70;
constexpr int kOptCommentTranslate = 71;
constexpr int kOptCommentTypography = 72;
constexpr int kOptShowGamesList = 73;
constexpr int kOptShowComments = 74;
constexpr int kOptShowWatermark = 75;
constexpr int kOptShowEndOfGame = 76;
constexpr int kOptShowCrosshairs = 77;
constexpr int kOptSwipeInProblems = 78;
constexpr int kOptMagnifyingGlass = 79;
constexpr int kOptMagnifyIfZoomed = 80;
constexpr int kOptDoubleTapToZoom = 81;

// Move numbers and star points
constexpr int kOptMoveNumberToShow = 82;
constexpr int kOptMoveNumberToGoTo = 83;
constexpr int kOptHoshiOn9x9 = 84;
constexpr int kOptHoshiOn13x13 = 85;
constexpr int kOptMoveNumbersToShow = 86;

// Thinking times, in milliseconds
constexpr int kOptMSecAnalysis = 87;
// These times are in milliseconds, whereas the clock presets 191 to 205 hold minutes: ten seconds
// is 10000 here, and one preset minute corresponds to 60000.
constexpr int kOptMSecOneMove = 88;
constexpr int kOptMSecHint = 89;
constexpr int kOptMSecTactics = 90;
constexpr int kOptMSecOverhead = 91;

// Writing and reading game files
constexpr int kOptFileFormat = 92;
constexpr int kOptWriteCompressed = 93;
constexpr int kOptWriteAnnoWithMove = 94;
constexpr int kOptSkipUnknownProps = 95;
constexpr int kOptGoCoordsInFile = 96;
constexpr int kOptSaveAsUTF8 = 97;
constexpr int kOptDefaultEncoding = 98;
constexpr int kOptKeepTextBeforeSGF = 99;
constexpr int kOptSaveCapturedStones = 100;
constexpr int kOptLineBreakStyle = 101;
constexpr int kOptEnforceUniqueMarkups = 102;

// Input and the game-information display
constexpr int kOptReverseMouseWheel = 103;
constexpr int kOptShowMoreGameInfo = 104;
constexpr int kOptAutoExpandGameInfo = 105;
constexpr int kOptShowTextLabels = 106;
constexpr int kOptExpandNextMove = 107;
constexpr int kOptModemPort = 108;
constexpr int kOptWarnNumberAllMoves = 109;

// Markup
constexpr int kOptAutoMarkup = 110;
// GetAutoLabelKind folds the markup switches into one number. Alternate markup and upper-case
// labels with automatic markup on give 1 + 4 = 5; turning automatic markup off adds 2 and gives 7,
// because bit 1 stands for its absence.
constexpr int kOptMarkupAlternate = 111;
constexpr int kOptMarkupUppercase = 112;
constexpr int kOptReadMarkup = 113;
constexpr int kOptSaveMarkup = 114;

// Printing
constexpr int kOptPrintNumbers = 115;
constexpr int kOptDiagramFlags = 116;
constexpr int kOptPrintGrayBoard = 117;
constexpr int kOptPrintFixedSize = 118;
constexpr int kOptPrintSize = 119;
constexpr int kOptPrintSizeFullPage = 120;
constexpr int kOptPrintSizeLarge = 121;
constexpr int kOptPrintSizeMedium = 122;
constexpr int kOptPrintSizeSmall = 123;
constexpr int kOptPrintSizeTiny = 124;

// Diagram export
constexpr int kOptExportEPSFile = 125;
constexpr int kOptExportPDFFile = 126;
constexpr int kOptExportLayout = 127;
constexpr int kOptExportFormat = 128;
constexpr int kOptExportWhat = 129;
constexpr int kOptExportShowFile = 130;
constexpr int kOptExportMaxShowFile = 131;
constexpr int kOptExportCaption = 132;
constexpr int kOptExportGameInfo = 133;
constexpr int kOptExportAutoCrop = 134;
constexpr int kOptExportBoldNumbers = 135;
constexpr int kOptExportAppendName = 136;
constexpr int kOptExportToPlay = 137;
constexpr int kOptExportComment = 138;
constexpr int kOptExportCoords = 139;
constexpr int kOptExportLines = 140;
constexpr int kOptExportEdges = 141;
constexpr int kOptExportMarks = 142;
constexpr int kOptExportStones = 143;
constexpr int kOptExportHoshi = 144;
constexpr int kOptExportHorizGap = 145;
constexpr int kOptExportVertGap = 146;
constexpr int kOptExportCaptionHeight = 147;
constexpr int kOptExportHeaderHeight = 148;
constexpr int kOptExportMediaWidth = 149;
constexpr int kOptExportMediaHeight = 150;
constexpr int kOptExportCropWidth = 151;
constexpr int kOptExportCropHeight = 152;
constexpr int kOptExportCaptionFontSize = 153;
constexpr int kOptCopyAsWiki = 154;

// Files and folders
constexpr int kOptIgnoreStateAtLaunch = 155;
constexpr int kOptOpeningFile = 156;
constexpr int kOptWriteStatFile = 157;
constexpr int kOptGameListShowFile = 158;
// SetDefaultSettingsFile overwrites this option with the settings folder joined with
// kSettingsFileName and hands back a reference to the stored text. A path set earlier is gone
// after that call, so a different path has to be set after it, not before.
constexpr int kOptSettingsFile = 159;
// PathFromOption recognises an unset file by the length of the text, not by its content: one
// character, whatever it is, leads to language.tmx among the resources. A longer text is used as
// the path just as it stands, without a folder put in front.
constexpr int kOptLanguageFile = 160;
constexpr int kOptGameInfoFile = 161;
constexpr int kOptWorkFolder = 162;
constexpr int kOptTMXFile = 163;

// Language
constexpr int kOptLanguage = 164;
// This choice is read by GetGameInfoLanguage. TranslateGameInfo doesn't ask for it and uses
// CurrentLanguage, so code that should honour the option has to pass the result of
// GetGameInfoLanguage to TranslateGameInfoText itself.
constexpr int kOptLanguageNames = 165;
constexpr int kOptTranslateGameInfo = 166;
// GetShownCoordType answers 0 while coordinates are hidden and this value otherwise, so a 0 from
// it doesn't by itself tell hidden coordinates from a stored 0. Code that needs the stored choice
// has to read the option directly.
constexpr int kOptBoardCoordType = 167;
constexpr int kOptTransFindText = 168;
constexpr int kOptSupportCategory = 169;
constexpr int kOptSupportEnglish = 170;

// Opening a folder of files
constexpr int kOptOpenFolderPath = 171;
constexpr int kOptOpenFolderSavePath = 172;
constexpr int kOptOpenFolderLimit = 173;
constexpr int kOptOpenFolderDoLimit = 174;
constexpr int kOptOpenFolderDoSave = 175;
constexpr int kOptOpenFolderRecurse = 176;
constexpr int kOptOpenFolderDoFind = 177;
constexpr int kOptOpenFolderToFind = 178;
constexpr int kOptOpenFolderDateID = 179;
constexpr int kOptOpenFolderAddPrefix = 180;
constexpr int kOptOpenFolderPrefix = 181;

// Date, width, to-play texts and player names
constexpr int kOptCurrentDate = 182;
constexpr int kOptMaxWidth = 183;
constexpr int kOptBeforeToPlay = 184;
// Clearing this text doesn't blank the phrase: for an empty option GetBlackToPlayText takes text
// 3067, and GetWhiteToPlayText does the same with 3068 for the next id. Unlike the language and
// game-info file options, emptiness is the mark for unset here.
constexpr int kOptBlackToPlay = 185;
constexpr int kOptWhiteToPlay = 186;
constexpr int kOptBlackPlayer = 187;
constexpr int kOptWhitePlayer = 188;
constexpr int kOptPlayer = 189;

// Game clock presets
constexpr int kOptTimeSpeed = 190;
// First of five presets for boards below 10, used as the base in TimePresetOption: size 9 with
// index 3 gives 191 + 3 = 194. The text holds main minutes, moves per period and period minutes,
// so 30 minutes followed by 10 moves in 5 minutes is stored as 30, 10 and 5 with TABs between.
constexpr int kOptTime_9_0 = 191;
constexpr int kOptTime_9_1 = 192;
constexpr int kOptTime_9_2 = 193;
constexpr int kOptTime_9_3 = 194;
constexpr int kOptTime_9_4 = 195;
// Base for sizes 10 to 13. It directly follows the last preset for small boards, so an index of 5
// there would already mean this option, 191 + 5 = 196; the index has to be held to 0 to 4 before
// it is added.
constexpr int kOptTime_13_0 = 196;
constexpr int kOptTime_13_1 = 197;
constexpr int kOptTime_13_2 = 198;
constexpr int kOptTime_13_3 = 199;
constexpr int kOptTime_13_4 = 200;
// Base for 14 and more, not just for 19: size 15 with index 2 reads 203. With index 4 the group
// ends at 205, and 206 is a setting of another kind.
constexpr int kOptTime_19_0 = 201;
constexpr int kOptTime_19_1 = 202;
constexpr int kOptTime_19_2 = 203;
constexpr int kOptTime_19_3 = 204;
constexpr int kOptTime_19_4 = 205;

// New game
constexpr int kOptRules = 206;
// A negative number means that no rules were chosen, and GetDefaultRules then decides by language:
// 1 for Japanese and Korean users, 4 for others. 0 is a choice like any other, so a test for unset
// must ask for less than 0 and not for 0.
constexpr int kOptRulesIndex = 207;
constexpr int kOptPlayers = 208;
constexpr int kOptHumanPlayer = 209;
constexpr int kOptHumanPlayers = 210;
constexpr int kOptHumanPlayersWithRank = 211;
constexpr int kOptEvent = 212;
constexpr int kOptEvents = 213;
constexpr int kOptPlace = 214;
constexpr int kOptPlaces = 215;
constexpr int kOptNewGameColor = 216;
constexpr int kOptBoardSize = 217;
constexpr int kOptMaxAutoBoardSize = 218;
constexpr int kOptHandicap = 219;
constexpr int kOptKomi = 220;
constexpr int kOptEvenGameKomi = 221;
constexpr int kOptAutoNewGame = 222;
constexpr int kOptNewGameChoice = 223;
constexpr int kOptPlayGame = 224;
constexpr int kOptComputerTimeOnly = 225;
constexpr int kOptAddGameToColl = 226;
constexpr int kOptUseAutoMatch = 227;
constexpr int kOptPlayBlackIfEven = 228;
constexpr int kOptShowPrisonerDiff = 229;

// Engine level, time and resignation
constexpr int kOptEngineLevel = 230;
constexpr int kOptEngineMSec = 231;
constexpr int kOptComputerMayResign = 232;

// Repeat and replay timing, filter delay and the moyo value
constexpr int kOptRepeatDelay = 233;
constexpr int kOptRepeatSlow = 234;
constexpr int kOptRepeatFast = 235;
constexpr int kOptRepeatNumSlow = 236;
constexpr int kOptAutoReplaySetting = 237;
constexpr int kOptAutoReplaySpeedSlow = 238;
constexpr int kOptAutoReplaySpeedNormal = 239;
constexpr int kOptAutoReplaySpeedFast = 240;
constexpr int kOptAutoReplayFind = 241;
constexpr int kOptStopAtComment = 242;
constexpr int kOptSolutionSpeed = 243;
constexpr int kOptFilterUpdateDelay = 244;
constexpr int kOptMoyoValue = 245;

// Marking the board
constexpr int kOptMarkBoardMode = 246;
constexpr int kOptMarkTerrMode = 247;
constexpr int kOptMarkLabelStart = 248;

// Find
constexpr int kOptFindPropID = 249;
constexpr int kOptFindString = 250;
constexpr int kOptCaseSensitive = 251;
constexpr int kOptFindOnMainLine = 252;
constexpr int kOptFindInVariations = 253;
constexpr int kOptFindWhereIsMain = 254;
constexpr int kOptFindFromNumber = 255;
constexpr int kOptFindToNumber = 256;
constexpr int kOptFindBranchFirst = 257;
constexpr int kOptFindInRange = 258;
constexpr int kOptFindAllGames = 259;
constexpr int kOptMatchEmphasis = 260;
constexpr int kOptFindDouble = 261;
constexpr int kOptFindMoveAnnoNext = 262;
constexpr int kOptFindRightMove = 263;
constexpr int kOptFindWrongMove = 264;

// Labels, dialogs and pane heights
constexpr int kOptConvertLabels = 265;
constexpr int kOptConvertLabelsAuto = 266;
constexpr int kOptEditLabelsShowStones = 267;
constexpr int kOptMoreOptionsIndex = 268;
constexpr int kOptDialogScreenShots = 270;
constexpr int kOptExecutablePath = 271;
constexpr int kOptCreateShortcuts = 272;
constexpr int kOptTreeHeight = 273;
constexpr int kOptCommentHeight = 274;
constexpr int kOptVibrantBackground = 275;

// Window layout
constexpr int kOptWindowX = 276;
constexpr int kOptWindowY = 277;
constexpr int kOptWindowW = 278;
constexpr int kOptWindowH = 279;
constexpr int kOptMacSideBarWidth = 280;
constexpr int kOptMacNavigationHeight = 281;
constexpr int kOptMacTreeHeight = 282;
constexpr int kOptMacCommentHeight = 283;
constexpr int kOptMacCommentWidth = 284;
constexpr int kOptMacDividerHeight = 285;
constexpr int kOptMacGamesListWidth = 286;
constexpr int kOptMacPlayersListHeight = 287;
constexpr int kOptShowPlayersList = 288;
constexpr int kOptShowEngineToolbar = 289;
constexpr int kOptShowStatusBar = 290;
constexpr int kOptMacBooksShowLibrary = 291;
constexpr int kOptAutoShowTimeToolbar = 292;
constexpr int kOptBoardOnLeft = 293;
constexpr int kOptPortraitDefault = 294;
constexpr int kOptActiveOptionsTab = 295;

// Choices remembered by dialogs
constexpr int kOptFileOpenFilterIndex = 296;
constexpr int kOptDeleteNodesIndex = 297;
constexpr int kOptInsertNodeIndex = 298;
constexpr int kOptDiagramIndex = 299;
constexpr int kOptDiagramSplitMoves = 300;
constexpr int kOptDiagramSplitDiagrams = 301;
constexpr int kOptDiagramAllGames = 302;
constexpr int kOptPropsFindNext = 303;
constexpr int kOptPropsAllGames = 304;
constexpr int kOptPropsAllProps = 305;
constexpr int kOptPropsFileSize = 306;
constexpr int kOptFilterAllProps = 307;
constexpr int kOptAnnotators = 308;
constexpr int kOptShowAnnotators = 309;
// The ids 311 to 315 after this one are unassigned, and the next group starts at 316. The values
// are written out rather than counted up by an enum, so leaving such a hole doesn't move the ids
// after it.
constexpr int kOptShowDetails = 310;

// Problem collections
constexpr int kOptAddToCollFile = 316;
constexpr int kOptAddToCollName = 317;
constexpr int kOptAddToCollSource = 318;
constexpr int kOptAddToCollNewGame = 319;
constexpr int kOptAddToCollMark = 320;
constexpr int kOptAddToCollHotspot = 321;
constexpr int kOptWebsiteFolder = 322;
constexpr int kOptWebsiteVersion = 323;
constexpr int kOptWebsiteTMX = 324;
constexpr int kOptWebsiteFinal = 325;
constexpr int kOptCreateCollFile = 326;
constexpr int kOptCreateCollName = 327;
constexpr int kOptCreateCollFrom = 328;
constexpr int kOptCreateCollTo = 329;
constexpr int kOptAddColumnTag = 330;

// Engine tourneys
constexpr int kOptTourneyProgram = 331;
constexpr int kOptTourneyOpponent = 332;
constexpr int kOptTourneyNumGames = 333;
constexpr int kOptTourneyTimeFactor = 334;
constexpr int kOptTourneyStartPos = 335;
constexpr int kOptTourneyComment = 336;
constexpr int kOptTourneySwapColors = 337;

// Problem solving and guessing
constexpr int kOptTurnOnProblemSolving = 338;
constexpr int kOptRandomOrder = 339;
constexpr int kOptRandomOrient = 340;
constexpr int kOptRandomColor = 341;
constexpr int kOptRandomChoice = 342;
constexpr int kOptRepeatProblems = 343;
constexpr int kOptHideRedDots = 344;
constexpr int kOptTriangleIsBad = 345;
constexpr int kOptDelayNoComment = 346;
constexpr int kOptDelayAtComment = 347;
constexpr int kOptGuessRight = 348;
constexpr int kOptGuessWrong = 349;
constexpr int kOptGuessNear = 350;
constexpr int kOptGuessSoon = 351;
constexpr int kOptGuessMinus = 352;
constexpr int kOptGuessTotal = 353;
constexpr int kOptGuessCount = 354;
constexpr int kOptGuessShowCount = 355;
constexpr int kOptGuessShowPercent = 356;
constexpr int kOptGuessNearRadius = 357;

// Engine analysis and tactics
constexpr int kOptNumLongestMoves = 358;
constexpr int kOptComputeOppTime = 359;
constexpr int kOptUseGoTools = 360;
constexpr int kOptSaveTactics = 361;
constexpr int kOptKeepTacticsTree = 362;
constexpr int kOptKeepOneMoveTree = 363;
constexpr int kOptKeepAllMoveTrees = 364;
constexpr int kOptCountUnsettled = 365;
constexpr int kOptOpenSGFFromWeb = 366;

// Library matching
constexpr int kOptPlayerUsesLibrary = 367;
constexpr int kOptLibShowTime = 368;
constexpr int kOptLibMinRank = 369;
constexpr int kOptLibSwapColorJoseki = 370;
constexpr int kOptLibSwapColorFuseki = 371;
constexpr int kOptLibShowColorSwap = 372;
constexpr int kOptLibFollowUpMoves = 373;
constexpr int kOptLibShowGoodBad = 374;
constexpr int kOptLibUseFilter = 375;
constexpr int kOptLibShowContext = 376;
constexpr int kOptLibSortByContext = 377;
constexpr int kOptLibHighConfidence = 378;
constexpr int kOptLibMaxTime = 379;

// Game-tree view
constexpr int kOptShowTreeInPortrait = 380;
constexpr int kOptShowTreeInLandscape = 381;
constexpr int kOptShowTreeInProblemSolve = 382;
constexpr int kOptShowTreeInProblemReplay = 383;
constexpr int kOptTreeNumberMain = 384;
constexpr int kOptTreeNumberVariations = 385;
constexpr int kOptTreeShowCoords = 386;
constexpr int kOptTreeShowComments = 387;
constexpr int kOptTreeShowNodeNames = 388;
constexpr int kOptTreeShowHotspots = 389;
constexpr int kOptTreeShowLabels = 390;
constexpr int kOptTreeShowDiagrams = 391;
constexpr int kOptTreeShowFind = 392;
constexpr int kOptTreeCompress = 393;
constexpr int kOptTreeIconSize = 394;
constexpr int kOptTreeFontSize = 395;

// Server refresh and update checks
constexpr int kOptServerAutoRefresh = 396;
constexpr int kOptServerAddTime = 397;
constexpr int kOptUpdateCheckLast = 398;
constexpr int kOptUpdateCheckDays = 399;
constexpr int kOptUpdateCheckAuto = 400;

// GTP connection
constexpr int kOptGTPTimeout = 406;
constexpr int kOptGTPSendCommandID = 407;
constexpr int kOptGTPDebug = 408;

// GTP engines, Go servers and recently opened files
constexpr int kOptGTPEngine0 = 409;
// The entry functions reach this slot as kOptGTPEngine0 + 1, without its own name. Inserting an id
// among the ten would shift the slots behind it, and slot 2 would still read whatever option has
// number 411.
constexpr int kOptGTPEngine1 = 410;
constexpr int kOptGTPEngine2 = 411;
constexpr int kOptGTPEngine3 = 412;
constexpr int kOptGTPEngine4 = 413;
constexpr int kOptGTPEngine5 = 414;
constexpr int kOptGTPEngine6 = 415;
constexpr int kOptGTPEngine7 = 416;
constexpr int kOptGTPEngine8 = 417;
// The tenth and last slot, 409 + 9 = 418. kEngineSlots in option_entries.cpp is 10 to match, and
// it can't be raised by itself, because slot 10 would be 419, the option below.
constexpr int kOptGTPEngine9 = 418;
// Not a slot: GetGTPEngine refuses 10 and FindGTPEngine stops at 418. ReloadGTPEngineOptions does
// include it, since its loop runs to this id inclusive, eleven options from 409 to 419. The id
// must therefore stay the highest of the engine options and next to them.
constexpr int kOptGTPEngineForHint = 419;
// Base of the ten server slots, 420 to 429. One option holds a whole server, so changing a single
// field means reading the entry with GetGoServer and writing it back with SetGoServer, which
// leaves the password field empty.
constexpr int kOptGoServer0 = 420;
constexpr int kOptGoServer1 = 421;
constexpr int kOptGoServer2 = 422;
constexpr int kOptGoServer3 = 423;
constexpr int kOptGoServer4 = 424;
constexpr int kOptGoServer5 = 425;
constexpr int kOptGoServer6 = 426;
constexpr int kOptGoServer7 = 427;
constexpr int kOptGoServer8 = 428;
constexpr int kOptGoServer9 = 429;
// Base of nine slots, one fewer than the engine and server lists. The option's text is the path
// itself, with no TABs to cut, and an empty text marks a free slot, for which GetFileHistory
// answers false.
constexpr int kOptFileHistory0 = 430;
constexpr int kOptFileHistory1 = 431;
constexpr int kOptFileHistory2 = 432;
constexpr int kOptFileHistory3 = 433;
constexpr int kOptFileHistory4 = 434;
constexpr int kOptFileHistory5 = 435;
constexpr int kOptFileHistory6 = 436;
constexpr int kOptFileHistory7 = 437;
// Slot 8, 430 + 8 = 438. Number 439 behind it isn't registered, so a tenth slot would need that id
// defined and registered as well as a larger kHistorySlots; an eleventh would run into 440.
constexpr int kOptFileHistory8 = 438;

// Variations and group highlighting
constexpr int kOptPromoteVariationToMain = 440;
constexpr int kOptHighlightGroups = 441;
// The highest id, and the one that fixes kOptionIdBound: 442 + 1 = 443. A new option numbered 443
// would need the bound raised to 444, so that a loop over the ids below the bound reaches it.
constexpr int kOptHighlightSubgroups = 442;
